#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"

#include <cstdint>

// A sound source on an object: one clip, looping or not, that plays, pauses and stops.
class AudioSource : public Component {
public:
    ClipRef clip;
    bool loop = false;
    float volume = 1;

    void Play();
    void Pause();
    void Stop();
    void PlayOneShot(const ClipRef& oneShot, float oneShotVolume = 1);
    bool IsPlaying() const { return state == State::Playing; }

    void OnRemove() override;

private:
    enum class State { Stopped, Playing, Paused };

    static inline uint64_t lastId = 0;
    uint64_t sourceId = ++lastId;
    State state = State::Stopped;
};
