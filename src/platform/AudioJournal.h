#pragma once

#include "platform/AudioDevice.h"

#include <memory>
#include <string>
#include <vector>

// Hands every request on to the device that sounds and notes the clips that start, so a snapshot can
// tell what a player heard since the one before.
class AudioJournal : public AudioDevice {
public:
    explicit AudioJournal(std::unique_ptr<AudioDevice> device);

    void StartSource(uint64_t sourceId, const ClipRef& clip, bool loop, float volume) override;
    void PauseSource(uint64_t sourceId) override;
    void ResumeSource(uint64_t sourceId) override;
    void StopSource(uint64_t sourceId) override;
    void SetVolume(uint64_t sourceId, float volume) override;
    void PlayOneShot(uint64_t sourceId, const ClipRef& clip, float volume, float pitch,
                     const Vec3& position) override;
    void Advance(float seconds) override;
    const AudioMix* Mix() const override;

    // The names of the clips started since the last call, in order.
    std::vector<std::string> TakeStarted();

private:
    void Note(const ClipRef& clip);

    std::unique_ptr<AudioDevice> device;
    std::vector<std::string> started;
};
