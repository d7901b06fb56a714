#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"

// The help page over the board; while it is shown the game's time stands still.
class HelpPanel : public Component {
public:
    ObjectRef ui;  // scene

    void Toggle();
};
