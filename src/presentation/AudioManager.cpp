/*
 * Plays one-shot effects through a single source and scales the scene's looping sources by the
 * same effects volume. Callers go through the static helpers, which reach the manager that OnBegin
 * puts in instance. Impacts pass a replay limiter that runs on the clock Tick advances; other
 * sounds go straight to Play, where the sound switch and the volume factors apply.
 */
#include "presentation/AudioManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <iterator>
#include "presentation/VolumePref.h"

void AudioManager::OnBegin() {
    SoundOn = GetEngine().prefs.GetInt("SoundOn", 1);
    Audio = Object().GetComponent<AudioSource>();
    instance = this;
    // Record the authored levels before SetEffectsVolume overwrites them. An empty entry still
    // stores 0, so loopLevels keeps the same indices as loops.
    for (const Ref<AudioSource>& loop : loops) {
        loopLevels.push_back(loop ? loop->volume : 0);
    }
    SetEffectsVolume(VolumePref::Read(GetEngine().prefs, VolumePref::kEffects));
}

void AudioManager::Tick() {
    clock += Time::unscaledDeltaTime;
}

void AudioManager::PlaySound(const ClipRef& clp, const Vec3&) {
    Play(clp, 1, 1);
}

void AudioManager::PlayHit(const ClipRef& clp, const GameObject& from) {
    // MayReplay comes last because it books the replay intervals; a hit that is muted or has no
    // clip must not use them up.
    if (SoundOn == 0 || !clp || !MayReplay(clp, from)) {
        return;
    }
    // Pitch falls between 0.94 and 1.06 and level between 0.8 and 1, before the board's ducking.
    const float pitch = 1 + Random::SoundRange(-kHitPitchSpread, kHitPitchSpread);
    const float level = 1 - Random::SoundRange(0, kHitLevelSpread);
    Play(clp, level * boardLevel, pitch);
}

void AudioManager::Play(const ClipRef& clp, float level, float pitch) {
    if (SoundOn != 0 && Audio) {
        Audio->PlayOneShot(clp, masterVolume * sfxVolume * EffectsVolume * level, pitch);
    }
}

bool AudioManager::MayReplay(const ClipRef& clp, const GameObject& from) {
    // Expired entries go first, so any key still in the map means a block in force.
    for (auto it = quietUntil.begin(); it != quietUntil.end();) {
        it = it->second <= clock ? quietUntil.erase(it) : std::next(it);
    }
    const std::pair<const GameObject*, const AudioClip*> source{&from, clp.get()};
    const std::pair<const GameObject*, const AudioClip*> anySource{nullptr, clp.get()};
    if (quietUntil.contains(source) || quietUntil.contains(anySource)) {
        return false;
    }
    // A hit accepted at clock 2 blocks its own source until 2.08 and every source of that clip
    // until about 2.084.
    quietUntil[source] = clock + kMinReplaySeconds;
    quietUntil[anySource] = clock + kMinHitSeconds;
    return true;
}

void AudioManager::Stop() {
    if (Audio) {
        Audio->Stop();
    }
}

void AudioManager::CheckBoxValueChange(bool value) {
    SoundOn = value ? 1 : 0;
    GetEngine().prefs.SetInt("SoundOn", SoundOn);
}

void AudioManager::SetEffectsVolume(float volume) {
    EffectsVolume = volume;
    for (size_t i = 0; i < loops.size(); ++i) {
        if (AudioSource* loop = loops[i].Get()) {
            // Scaling from the stored level, not the current one, keeps repeated changes from
            // compounding: 0.6 at volume 0.5 gives 0.3 each time.
            loop->SetVolume(loopLevels[i] * volume);
        }
    }
}
