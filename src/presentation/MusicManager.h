#pragma once

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/PlayState.h"

#include <cstdint>
#include <string>

// Plays the background music. The first manager lives on across scene changes; a copy in a later scene
// hands its song over and destroys itself. The kept manager crossfades into a different song and plays
// the same one on without a restart.
class MusicManager : public Component {
    struct PlayPart {
        Ref<MusicManager> instance;
    };

public:
    static constexpr float kCrossfadeSeconds = 0.8f;

    ClipRef CurrentMusic;     // scene
    Ref<AudioSource> Source;  // scene; expected to loop
    Ref<AudioSource> Outgoing;  // scene; looping like Source: the song being faded out
    static inline PlayField<&PlayPart::instance> instance;
    int32_t MusicOn = 1;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;

    // From the track's beginning when music is on, unless the track is playing already.
    void Play();
    // Plays `song` from now on: a crossfade from the song playing, nothing when it is the same.
    void ChangeSong(const ClipRef& song);
    void Pause();
    void UnPause();
    void CheckBoxValueChange(bool value);
    // The player's music volume, 0 to 1; the song playing follows at once. Off is still off.
    void SetMusicVolume(float level);
    float MusicVolume() const { return volume; }
    // The name of the song sounding now; empty when none is.
    std::string Song() const;

private:
    void EndCrossfade();
    float Level() const { return songVolume * volume; }

    float songVolume = 1;  // the source's level at full volume
    float volume = 1;      // the player's
    float crossfade = 1;   // how far the crossfade has come, 1 when none runs
};
