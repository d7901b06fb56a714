/*
 * Renders a simulation's sound into memory, or reads it from a WAV file, and measures it. A mix is
 * interleaved stereo, two floats to a frame, and the index arithmetic here depends on that.
 * Loudness and true peak go through Measure, which feeds the mix to libebur128, while RMS, sample
 * steps and the spectrum are computed directly.
 */
#include "support/MixMeter.h"

#include "app/SimRunner.h"
#include "backend/desktop/DesktopHost.h"
#include "platform/Engine.h"
#include "platform/TextFile.h"
#include "services/LocalizationReader.h"

#include <ebur128.h>

#include <algorithm>
#include <bit>
#include <complex>
#include <numbers>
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

// Feeds the whole mix to a new state and lets `read` take its value while that state lives. A mix
// without frames or a sample rate gives -inf, and `read` is not called.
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

// An in-place radix-2 FFT; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& x) {
    const size_t n = x.size();
    // Puts the input in bit-reversed order. j is a counter that carries from the top bit down: for
    // n = 8 it goes 4, 2, 6 while i goes 1, 2, 3.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        // Each pair is swapped once; without this test the second visit would undo the first.
        if (i < j) {
            std::swap(x[i], x[j]);
        }
    }
    // Joins neighbouring transforms of len / 2 points into one of len, until a single transform
    // spans the whole input.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (size_t start = 0; start < n; start += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> even = x[start + k];
                const std::complex<double> odd = w * x[start + k + len / 2];
                x[start + k] = even + odd;
                x[start + k + len / 2] = even - odd;
                w *= step;
            }
        }
    }
}

double Db(double amplitude) {
    return 20 * std::log10(amplitude);
}
}  // namespace

double ShareAbove(const std::vector<float>& samples, int sampleRate, double hz) {
    // The clip is padded with zeros to a power of two, as Fft needs: 1000 samples become 1024. An
    // empty clip becomes a single zero, whose total of 0 gives a share of 0.
    std::vector<std::complex<double>> spectrum(std::bit_ceil(std::max<size_t>(samples.size(), 1)));
    std::ranges::copy(samples, spectrum.begin());
    Fft(spectrum);
    const size_t n = spectrum.size();
    double above = 0;
    double total = 0;
    for (size_t k = 0; k <= n / 2; ++k) {  // the upper half mirrors the lower for a real signal
        const double energy = std::norm(spectrum[k]);
        total += energy;
        // Bin k stands for k * sampleRate / n Hz, so at 48000 Hz and 1024 points bin 1 is 46.875
        // Hz. A bin exactly at `hz` is not counted as above.
        if (static_cast<double>(k) * sampleRate / static_cast<double>(n) > hz) {
            above += energy;
        }
    }
    return total > 0 ? above / total : 0;
}

AudioMix Slice(const AudioMix& mix, double from, double to) {
    const auto frame = [&](double seconds) {
        // Clamping comes before the cast because kEnd is infinite and has no size_t value; it ends
        // up as the frame count. Doubling a whole frame number keeps the cut from splitting a left
        // and right pair.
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
        // libebur128 gives the peak as a linear amplitude, so 1.0 becomes 0 dBFS and silence -inf.
        return Db(std::max(left, right));
    });
}

double RmsDbfs(const AudioMix& mix) {
    double sum = 0;
    for (const float s : mix.frames) {
        sum += static_cast<double>(s) * s;
    }
    // The mean is of squares, hence 10 and not 20: a constant 0.5 has a mean of 0.25, about -6
    // dBFS.
    return mix.frames.empty() ? -std::numeric_limits<double>::infinity()
                              : 10 * std::log10(sum / static_cast<double>(mix.frames.size()));
}

float LargestStep(const AudioMix& mix) {
    float largest = 0;
    // Two entries back is the previous sample of the same channel; a mix of one frame has none and
    // gives 0.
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
    // Samples are taken from byte 58 to the end of the file, and a remainder shorter than a float
    // is dropped.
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
    // When the start fails no frame is stepped, so `out` stays empty and the run has no snapshots.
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
        // The mix is copied because the runner ends with this function.
        run.mix = *mix;
    }
    return run;
}
}  // namespace MixMeter
