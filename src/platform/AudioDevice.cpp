/*
 * Keeps a list of start, pause, resume, stop and one-shot requests in the order they arrive, which
 * Count then searches. No playback is modelled, so a stop is recorded even for a source that never
 * started.
 */
#include "platform/AudioDevice.h"

#include <algorithm>

namespace {
std::string NameOf(const ClipRef& clip) {
    // A null clip is recorded under an empty name.
    return clip ? clip->name : std::string();
}
}  // namespace

void RecordingAudioDevice::StartSource(uint64_t sourceId, const ClipRef& clip, bool, float volume) {
    entries.push_back({"start", NameOf(clip), sourceId, volume});
}

void RecordingAudioDevice::PauseSource(uint64_t sourceId) {
    // Volume and pitch are left out and keep the defaults of Entry, 0 and 1.
    entries.push_back({"pause", {}, sourceId});
}

void RecordingAudioDevice::ResumeSource(uint64_t sourceId) {
    entries.push_back({"resume", {}, sourceId});
}

void RecordingAudioDevice::StopSource(uint64_t sourceId) {
    entries.push_back({"stop", {}, sourceId});
}

void RecordingAudioDevice::PlayOneShot(uint64_t sourceId, const ClipRef& clip, float volume, float pitch,
                                       const Vec3&) {
    entries.push_back({"oneshot", NameOf(clip), sourceId, volume, pitch});
}

int RecordingAudioDevice::Count(const std::string& action, const std::string& clip) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
        // An empty `clip` matches entries of any clip, so only the action counts.
        return e.action == action && (clip.empty() || e.clip == clip);
    }));
}
