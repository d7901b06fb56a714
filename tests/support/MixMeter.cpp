#include "support/MixMeter.h"

#include "app/SimRunner.h"
#include "backend/desktop/DesktopHost.h"
#include "platform/Engine.h"
#include "platform/TextFile.h"
#include "services/LocalizationReader.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace MixMeter {
namespace {
size_t FrameCount(const AudioMix& mix) {
    return mix.frames.size() / 2;
}

template <class Read>
double Measure(const AudioMix& mix, int mode, Read read) {
    if (mix.sampleRate <= 0 || FrameCount(mix) == 0) {
        return -std::numeric_limits<double>::infinity();
    }
    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
        ebur128_init(2, static_cast<unsigned long>(mix.sampleRate), mode),
        [](ebur128_state* s) { ebur128_destroy(&s); });
    ebur128_add_frames_float(state.get(), mix.frames.data(), FrameCount(mix));
    return read(state.get());
}

double Db(double amplitude) {
    return 20 * std::log10(amplitude);
}
}  // namespace

AudioMix Slice(const AudioMix& mix, double from, double to) {
    const auto frame = [&](double seconds) {
        const double clamped = std::clamp(seconds * mix.sampleRate, 0.0, static_cast<double>(FrameCount(mix)));
        return static_cast<size_t>(clamped) * 2;
    };
    const auto begin = mix.frames.begin();
    return AudioMix{mix.sampleRate,
                    {begin + static_cast<std::ptrdiff_t>(frame(from)), begin + static_cast<std::ptrdiff_t>(frame(to))}};
}

double IntegratedLufs(const AudioMix& mix) {
    return Measure(mix, EBUR128_MODE_I, [](ebur128_state* s) {
        double lufs = 0;
        ebur128_loudness_global(s, &lufs);
        return lufs;
    });
}

double TruePeakDbfs(const AudioMix& mix) {
    return Measure(mix, EBUR128_MODE_TRUE_PEAK, [](ebur128_state* s) {
        double left = 0;
        double right = 0;
        ebur128_true_peak(s, 0, &left);
        ebur128_true_peak(s, 1, &right);
        return Db(std::max(left, right));
    });
}

double RmsDbfs(const AudioMix& mix) {
    double sum = 0;
    for (const float s : mix.frames) {
        sum += static_cast<double>(s) * s;
    }
    return mix.frames.empty() ? -std::numeric_limits<double>::infinity()
                              : 10 * std::log10(sum / static_cast<double>(mix.frames.size()));
}

float LargestStep(const AudioMix& mix) {
    float largest = 0;
    for (size_t i = 2; i < mix.frames.size(); ++i) {
        largest = std::max(largest, std::abs(mix.frames[i] - mix.frames[i - 2]));
    }
    return largest;
}

AudioMix ReadWav(const std::filesystem::path& path) {
    std::string bytes;
    constexpr size_t kHeader = 12 + 8 + 18 + 12 + 8;
    if (!TextFile::Read(path, &bytes) || bytes.size() < kHeader || bytes.compare(0, 4, "RIFF") != 0) {
        return {};
    }
    AudioMix mix;
    uint32_t rate = 0;
    std::memcpy(&rate, bytes.data() + 24, sizeof rate);
    mix.sampleRate = static_cast<int>(rate);
    mix.frames.resize((bytes.size() - kHeader) / sizeof(float));
    std::memcpy(mix.frames.data(), bytes.data() + kHeader, mix.frames.size() * sizeof(float));
    return mix;
}

Run Render(const SimOptions& options) {
    SimOptions mixed = options;
    mixed.audioOut = mixed.audioOut.empty() ? "unused.wav" : mixed.audioOut;
    SimRunner runner(mixed, VELNA_EXECUTABLE, HostSound{{}, DesktopHost::Sound().loopback});
    std::ostringstream out;
    std::ostringstream err;
    Run run;
    if (runner.Start(err) == 0) {
        while (runner.StepFrame(out)) {
        }
    }
    LocalizationReader::Shared().Reset();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.snapshots.push_back(nlohmann::json::parse(line));
    }
    if (const AudioMix* mix = runner.GetEngine().Audio().Mix()) {
        run.mix = *mix;
    }
    return run;
}
}  // namespace MixMeter
