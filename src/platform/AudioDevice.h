#pragma once

#include "platform/AudioClip.h"
#include "platform/Vec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Stereo sound mixed into memory, left and right interleaved.
struct AudioMix {
    int sampleRate = 0;
    std::vector<float> frames;
};

// Where sound goes. The window backend mixes it; the headless device records what played.
class AudioDevice {
public:
    // A device that mixes into memory at a rate, or null where there is none; the host supplies it.
    using LoopbackOpener = std::function<std::unique_ptr<AudioDevice>(int sampleRate)>;

    virtual ~AudioDevice() = default;
    // Plays the clip on the source from its beginning.
    virtual void StartSource(uint64_t sourceId, const ClipRef& clip, bool loop, float volume) = 0;
    virtual void PauseSource(uint64_t sourceId) = 0;
    // Goes on from where the source was paused; nothing when it is not paused.
    virtual void ResumeSource(uint64_t sourceId) = 0;
    // Also silences the one-shots that the source started.
    virtual void StopSource(uint64_t sourceId) = 0;
    // The level of what the source plays from now on; its one-shots keep theirs.
    virtual void SetVolume(uint64_t sourceId, float volume) = 0;
    // Plays over whatever the source is playing, and over earlier one-shots.
    virtual void PlayOneShot(uint64_t sourceId, const ClipRef& clip, float volume, float pitch,
                             const Vec3& position) = 0;
    // The game's frame has taken `seconds`: a device that mixes into memory mixes them now.
    virtual void Advance(float) {}
    // Everything mixed so far by a device that mixes into memory; null for any other.
    virtual const AudioMix* Mix() const { return nullptr; }
};

// Records every request, so tests and the simulation can tell what sounded.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Entry {
        std::string action;  // "start", "pause", "resume", "stop", "oneshot"
        std::string clip;
        uint64_t sourceId = 0;
        float volume = 0;  // of "start" and "oneshot"
        float pitch = 1;   // of "oneshot"
    };

    void StartSource(uint64_t sourceId, const ClipRef& clip, bool loop, float volume) override;
    void PauseSource(uint64_t sourceId) override;
    void ResumeSource(uint64_t sourceId) override;
    void StopSource(uint64_t sourceId) override;
    void SetVolume(uint64_t, float) override {}
    void PlayOneShot(uint64_t sourceId, const ClipRef& clip, float volume, float pitch,
                     const Vec3& position) override;

    const std::vector<Entry>& Entries() const { return entries; }
    int Count(const std::string& action, const std::string& clip) const;
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
};
