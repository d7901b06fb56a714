#pragma once

#include "platform/Component.h"
#include "platform/Toggle.h"

// Shows the sound switch on a menu toggle and applies the player's changes to it.
class SoundToggle : public Component {
public:
    Ref<Toggle> instance;  // scene

    // Makes `toggle` this binding's widget and routes its change event here.
    void Bind(Toggle& toggle);

    void OnBegin() override;
    void ValueChanged();
};
