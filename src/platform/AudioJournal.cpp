/*
 * Wraps another audio device and passes requests through unchanged, noting the clip's name for
 * starts and one-shots on the way. The names gather until TakeStarted collects them.
 */
#include "platform/AudioJournal.h"

#include <utility>

// Takes over the device, which must not be null: the forwarding methods use it untested.
AudioJournal::AudioJournal(std::unique_ptr<AudioDevice> inner) : device(std::move(inner)) {}

void AudioJournal::StartSource(uint64_t sourceId, const ClipRef& clip, bool loop, float volume) {
    Note(clip);
    device->StartSource(sourceId, clip, loop, volume);
}

void AudioJournal::PauseSource(uint64_t sourceId) {
    device->PauseSource(sourceId);
}

void AudioJournal::ResumeSource(uint64_t sourceId) {
    // Not noted, so a clip that is paused and resumed is listed once.
    device->ResumeSource(sourceId);
}

void AudioJournal::StopSource(uint64_t sourceId) {
    device->StopSource(sourceId);
}

void AudioJournal::SetVolume(uint64_t sourceId, float volume) {
    device->SetVolume(sourceId, volume);
}

void AudioJournal::PlayOneShot(uint64_t sourceId, const ClipRef& clip, float volume, float pitch,
                               const Vec3& position) {
    Note(clip);
    device->PlayOneShot(sourceId, clip, volume, pitch, position);
}

void AudioJournal::Advance(float seconds) {
    device->Advance(seconds);
}

const AudioMix* AudioJournal::Mix() const {
    return device->Mix();
}

std::vector<std::string> AudioJournal::TakeStarted() {
    // Hands the list over and leaves an empty one behind, so no start is reported twice.
    return std::exchange(started, {});
}

void AudioJournal::Note(const ClipRef& clip) {
    if (clip) {
        started.push_back(clip->name);
    }
}
