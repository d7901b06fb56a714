#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"

#include <cstdint>

// A sound source on an object: one clip, looping or not, that plays, pauses, resumes and stops, and
// one-shots over it. A clip that does not loop stops playing when it has run its length.
class AudioSource : public Component {
public:
    ClipRef clip;
    bool loop = false;
    float volume = 1;

    // From the clip's beginning, also when it was paused.
    void Play();
    void Pause();
    // Goes on from where Pause left it.
    void UnPause();
    // Also silences the one-shots of this source.
    void Stop();
    void PlayOneShot(const ClipRef& oneShot, float oneShotVolume = 1, float pitch = 1);
    // Also the level of the clip playing now.
    void SetVolume(float level);
    bool IsPlaying() const { return state == State::Playing; }

    void Tick() override;
    void OnRemove() override;

private:
    enum class State { Stopped, Playing, Paused };

    static inline uint64_t lastId = 0;
    uint64_t sourceId = ++lastId;
    State state = State::Stopped;
    float clipLeft = 0;      // seconds still to play of a clip that does not loop
    float oneShotsLeft = 0;  // seconds until the longest one-shot ends
};
