#pragma once

#include "platform/Component.h"
#include "platform/Slider.h"

// Shows the music or the effects volume on a slider, keeps the player's changes and applies them to
// what is playing at once.
class VolumeSlider : public Component {
public:
    enum class Bus { Music, Effects };

    Ref<Slider> instance;  // scene
    Bus bus = Bus::Music;  // scene

    // Makes `slider` this binding's widget for `bus` and routes its changes here.
    void Bind(Slider& slider, Bus of);

    void OnBegin() override;
    void ValueChanged(float volume);

private:
    const char* Key() const;
};
