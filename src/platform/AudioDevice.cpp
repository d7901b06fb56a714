#include "platform/AudioDevice.h"

#include <algorithm>

namespace {
std::string NameOf(const ClipRef& clip) {
    return clip ? clip->name : std::string();
}
}  // namespace

void RecordingAudioDevice::StartSource(uint64_t sourceId, const ClipRef& clip, bool, float) {
    entries.push_back({"start", NameOf(clip), sourceId});
}

void RecordingAudioDevice::PauseSource(uint64_t sourceId) {
    entries.push_back({"pause", {}, sourceId});
}

void RecordingAudioDevice::StopSource(uint64_t sourceId) {
    entries.push_back({"stop", {}, sourceId});
}

void RecordingAudioDevice::PlayOneShot(const ClipRef& clip, float, const Vec3&) {
    entries.push_back({"oneshot", NameOf(clip), 0});
}

int RecordingAudioDevice::Count(const std::string& action, const std::string& clip) const {
    return static_cast<int>(std::ranges::count_if(
        entries, [&](const Entry& e) { return e.action == action && (clip.empty() || e.clip == clip); }));
}
