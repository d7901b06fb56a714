#pragma once

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/PlayState.h"

#include <cstdint>
#include <string>

// Plays the background music. The first manager lives on across scene changes and a copy in a later
// scene destroys itself, so one track runs on through the whole game.
class MusicManager : public Component {
    struct PlayPart {
        Ref<MusicManager> instance;
    };

public:
    ClipRef CurrentMusic;     // scene
    Ref<AudioSource> Source;  // scene; expected to loop
    static inline PlayField<&PlayPart::instance> instance;
    int32_t MusicOn = 1;

    void OnCreate() override;
    void OnBegin() override;

    // From the track's beginning, when music is on.
    void Play();
    void Pause();
    void UnPause();
    void CheckBoxValueChange(bool value);
    // The name of the song sounding now; empty when none is.
    std::string Song() const;
};
