#pragma once

#include "app/SimOptions.h"
#include "platform/AudioDevice.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>
#include <vector>

// Measures rendered mixes: loudness and true peak by libebur128, plain levels and steps by hand.
namespace MixMeter {
constexpr double kEnd = std::numeric_limits<double>::infinity();

// A stretch of a mix, in seconds from its start.
AudioMix Slice(const AudioMix& mix, double from, double to = kEnd);
// Integrated loudness in LUFS (-inf for silence).
double IntegratedLufs(const AudioMix& mix);
// True peak of the louder channel in dBFS.
double TruePeakDbfs(const AudioMix& mix);
// RMS over both channels in dBFS (-inf for silence).
double RmsDbfs(const AudioMix& mix);
// The largest change from one sample to the next on either channel.
float LargestStep(const AudioMix& mix);

// The share of a mono clip's energy above `hz`, read off its spectrum (0 for silence).
double ShareAbove(const std::vector<float>& samples, int sampleRate, double hz);

// A WAV file as WavFile writes it; an empty mix when it is not one.
AudioMix ReadWav(const std::filesystem::path& path);

// A `sim` run with its sound mixed into memory: each snapshot it printed and the whole mix.
struct Run {
    std::vector<nlohmann::json> snapshots;
    AudioMix mix;
};
Run Render(const SimOptions& options);
}  // namespace MixMeter
