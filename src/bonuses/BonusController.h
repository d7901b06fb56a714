#pragma once

#include "platform/Component.h"

// Drops the pickups onto the board.
class BonusController : public Component {
public:
    static inline bool IsGameCompleted = false;

    static void ResetStatics() { IsGameCompleted = false; }
};
