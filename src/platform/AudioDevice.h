#pragma once

#include "platform/AudioClip.h"
#include "platform/Vec.h"

#include <cstdint>
#include <string>
#include <vector>

// Where sound goes. The window backend mixes it; the headless device records what played.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void StartSource(uint64_t sourceId, const ClipRef& clip, bool loop, float volume) = 0;
    virtual void PauseSource(uint64_t sourceId) = 0;
    virtual void StopSource(uint64_t sourceId) = 0;
    virtual void PlayOneShot(const ClipRef& clip, float volume, const Vec3& position) = 0;
};

// Records every request, so tests and the simulation can tell what sounded.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Entry {
        std::string action;  // "start", "pause", "stop", "oneshot"
        std::string clip;
        uint64_t sourceId = 0;
    };

    void StartSource(uint64_t sourceId, const ClipRef& clip, bool loop, float volume) override;
    void PauseSource(uint64_t sourceId) override;
    void StopSource(uint64_t sourceId) override;
    void PlayOneShot(const ClipRef& clip, float volume, const Vec3& position) override;

    const std::vector<Entry>& Entries() const { return entries; }
    int Count(const std::string& action, const std::string& clip) const;
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
};
