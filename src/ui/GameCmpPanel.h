#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"

// The panel shown when the last level is won.
class GameCmpPanel : public Component {
public:
    ObjectRef ui;  // scene

    void Toggle();
};
