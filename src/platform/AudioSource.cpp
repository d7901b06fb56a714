/*
 * Tracks what a source is playing and sends the matching requests to the engine's audio device.
 * The device is not asked when a clip ends: Play and PlayOneShot set countdowns that Tick runs
 * down, and IsPlaying and Stop rely on the result.
 */
#include "platform/AudioSource.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    state = State::Playing;
    clipLeft = clip->Length();
    GetEngine().Audio().StartSource(sourceId, clip, loop, volume);
}

void AudioSource::Pause() {
    if (state == State::Playing) {
        state = State::Paused;
        GetEngine().Audio().PauseSource(sourceId);
    }
}

void AudioSource::UnPause() {
    if (state == State::Paused) {
        state = State::Playing;
        GetEngine().Audio().ResumeSource(sourceId);
    }
}

void AudioSource::Stop() {
    if (state != State::Stopped || oneShotsLeft > 0) {  // a paused source still holds its voice
        state = State::Stopped;
        oneShotsLeft = 0;
        GetEngine().Audio().StopSource(sourceId);
    }
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float oneShotVolume, float pitch) {
    if (oneShot) {
        // Pitch shortens the sound, so a 2 s clip at pitch 2 counts as 1 s; it must be above 0.
        // The maximum keeps a short one-shot from hiding a longer one.
        oneShotsLeft = std::max(oneShotsLeft, oneShot->Length() / pitch);
        GetEngine().Audio().PlayOneShot(sourceId, oneShot, oneShotVolume * volume, pitch, GetTransform().position);
    }
}

void AudioSource::SetVolume(float level) {
    volume = level;
    // While stopped the level is only stored; the next Play passes it on.
    if (state != State::Stopped) {
        GetEngine().Audio().SetVolume(sourceId, volume);
    }
}

// Sound runs in real time, also while the game's time scale is 0.
void AudioSource::Tick() {
    const float dt = Time::unscaledDeltaTime;
    oneShotsLeft = std::max(0.0f, oneShotsLeft - dt);
    if (state == State::Playing && !loop) {
        clipLeft -= dt;
        if (clipLeft <= 0) {
            // No StopSource here, since that would also cut off one-shots still sounding.
            state = State::Stopped;
        }
    }
}

void AudioSource::OnRemove() {
    // A looping clip has no end of its own and would otherwise outlast its object.
    Stop();
}
