#include "platform/AudioSource.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    state = State::Playing;
    GetEngine().Audio().StartSource(sourceId, clip, loop, volume);
}

void AudioSource::Pause() {
    if (state == State::Playing) {
        state = State::Paused;
        GetEngine().Audio().PauseSource(sourceId);
    }
}

void AudioSource::Stop() {
    if (state != State::Stopped) {  // a paused source still holds its voice
        state = State::Stopped;
        GetEngine().Audio().StopSource(sourceId);
    }
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float oneShotVolume) {
    if (oneShot) {
        GetEngine().Audio().PlayOneShot(oneShot, oneShotVolume * volume, GetTransform().position);
    }
}

void AudioSource::OnRemove() {
    Stop();
}
