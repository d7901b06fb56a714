#pragma once

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/PlayState.h"
#include "platform/Vec.h"

#include <map>
#include <utility>
#include <vector>

// Plays the short sound effects of a scene and holds the game-wide sound switch.
class AudioManager : public Component {
    struct PlayPart {
        int32_t SoundOn = 1;
        float EffectsVolume = 1;
        Ref<AudioManager> instance;
    };

public:
    static constexpr float kDefaultMasterVolume = 0.925f;
    static constexpr float kDefaultSfxVolume = 0.5f;
    // What an effect plays at with the default factors, before the effects bus.
    static constexpr float kEffectVolume = kDefaultMasterVolume * kDefaultSfxVolume;

    float masterVolume = kDefaultMasterVolume;
    float sfxVolume = kDefaultSfxVolume;
    static inline PlayField<&PlayPart::SoundOn> SoundOn;
    // The player's effects volume, 0 to 1, over every effect and the looping ones; the switch still
    // silences them whatever it says.
    static inline PlayField<&PlayPart::EffectsVolume> EffectsVolume;
    Ref<AudioSource> Audio;
    std::vector<Ref<AudioSource>> loops;  // scene: effects that loop on sources of their own
    static inline PlayField<&PlayPart::instance> instance;

    // A source replays one clip at most this often, and all sources together a hit clip at most twelve
    // times a second; a hit sounds a little different each time.
    static constexpr float kMinReplaySeconds = 0.08f;
    static constexpr float kMinHitSeconds = 1.0f / 11.9f;
    static constexpr float kHitPitchSpread = 0.06f;
    static constexpr float kHitLevelSpread = 0.2f;
    // The board's impacts under an end panel, which holds the player's attention: -14 dB.
    static constexpr float kDuckedLevel = 0.2f;
    // The interface's sounds, well under the game's effects: -12 dB.
    static constexpr float kInterfaceLevel = 0.25f;

    void OnBegin() override;
    void Tick() override;
    // Plays one effect over whatever is playing, when sound is on. Effects are not positioned.
    void PlaySound(const ClipRef& clp, const Vec3& pos);
    // An impact of `from`: not again within the replay intervals, varied a little in pitch and level.
    void PlayHit(const ClipRef& clp, const GameObject& from);
    void Stop();
    void CheckBoxValueChange(bool value);
    // Applies and keeps the effects volume; the effects playing now follow at once.
    void SetEffectsVolume(float volume);

    // Through the scene's manager; nothing when the scene has none.
    static void Play(const ClipRef& clp, const Vec3& pos) {
        if (AudioManager* manager = instance.Get()) {
            manager->PlaySound(clp, pos);
        }
    }
    static void Hit(const ClipRef& clp, const GameObject& from) {
        if (AudioManager* manager = instance.Get()) {
            manager->PlayHit(clp, from);
        }
    }
    static void Cue(const ClipRef& clp) {
        if (AudioManager* manager = instance.Get(); manager && clp) {
            manager->Play(clp, kInterfaceLevel, 1);
        }
    }
    static void DuckBoard(bool ducked) {
        if (AudioManager* manager = instance.Get()) {
            manager->boardLevel = ducked ? kDuckedLevel : 1;
        }
    }

private:
    void Play(const ClipRef& clp, float level, float pitch);
    // Whether `from` may play `clp` now; notes the play when it may.
    bool MayReplay(const ClipRef& clp, const GameObject& from);

    float clock = 0;                // real seconds since the manager began
    float boardLevel = 1;           // of the impacts, lowered under the end panels
    std::vector<float> loopLevels;  // of `loops` at the effects volume's full level
    // Until when a source (null: any source) may not play a clip again.
    std::map<std::pair<const GameObject*, const AudioClip*>, float> quietUntil;
};
