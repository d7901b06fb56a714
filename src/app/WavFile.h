#pragma once

#include "platform/AudioDevice.h"

#include <filesystem>

// A stereo mix as a WAV file of 32-bit float samples, so nothing above full scale is clipped away.
class WavFile {
public:
    static bool Write(const std::filesystem::path& path, const AudioMix& mix);
};
