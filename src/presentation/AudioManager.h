#pragma once

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/PlayState.h"
#include "platform/Vec.h"

// Plays the short sound effects of a scene and holds the game-wide sound switch.
class AudioManager : public Component {
    struct PlayPart {
        int32_t SoundOn = 1;
        Ref<AudioManager> instance;
    };

public:
    static constexpr float kDefaultMasterVolume = 0.925f;
    static constexpr float kDefaultSfxVolume = 0.5f;
    // What an effect plays at with the default factors; the scene's looping sounds use it too.
    static constexpr float kEffectVolume = kDefaultMasterVolume * kDefaultSfxVolume;

    float masterVolume = kDefaultMasterVolume;
    float sfxVolume = kDefaultSfxVolume;
    static inline PlayField<&PlayPart::SoundOn> SoundOn;
    Ref<AudioSource> Audio;
    static inline PlayField<&PlayPart::instance> instance;

    void OnBegin() override;
    // Plays one effect over whatever is playing, when sound is on. Effects are not positioned.
    void PlaySound(const ClipRef& clp, const Vec3& pos);
    void Stop();
    void CheckBoxValueChange(bool value);

    // Through the scene's manager; nothing when the scene has none.
    static void Play(const ClipRef& clp, const Vec3& pos) {
        if (AudioManager* manager = instance.Get()) {
            manager->PlaySound(clp, pos);
        }
    }
};
