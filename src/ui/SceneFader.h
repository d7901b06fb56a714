#pragma once

#include "platform/Component.h"

// Every scene change fades through black; while it runs the board's actors hold still.
class SceneFader : public Component {
public:
    static inline bool isFading = false;

    static void ResetStatics() { isFading = false; }
};
