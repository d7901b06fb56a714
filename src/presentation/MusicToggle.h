#pragma once

#include "platform/Component.h"
#include "platform/Toggle.h"

// Shows the music switch on a menu toggle and hands the player's changes to the music manager.
class MusicToggle : public Component {
public:
    Ref<Toggle> instance;  // scene

    // Makes `toggle` this binding's widget and routes its change event here.
    void Bind(Toggle& toggle);

    // Also restarts the track when music is on: entering a menu starts its music afresh.
    void OnBegin() override;
    void ValueChanged() const;
};
