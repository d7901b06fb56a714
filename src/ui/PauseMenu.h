#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"

// The pause panel; while it is shown the game's time stands still.
class PauseMenu : public Component {
public:
    ObjectRef ui;  // scene

    void Toggle();
};
