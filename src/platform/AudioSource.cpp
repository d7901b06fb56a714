#include "platform/AudioSource.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    playing = true;
    GetEngine().Audio().StartSource(sourceId, clip, loop, volume);
}

void AudioSource::Pause() {
    if (playing) {
        playing = false;
        GetEngine().Audio().PauseSource(sourceId);
    }
}

void AudioSource::Stop() {
    if (playing) {
        playing = false;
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
