/*
 * Renders tones and filtered noise to samples, mixes them at their start times into one buffer of
 * fixed length, and turns that buffer into a one-shot or a loop. Add looks a sound up in a cache,
 * renders it on a miss and sums the result into the buffer. Tremolo changes just what is already
 * mixed, so it goes after the sounds it should affect. OneShot and Loop move the buffer out and
 * therefore come last; Normalise then scales the finished samples using Loudness and Peak.
 */
#include "presentation/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {
// The top 12 bits of a phase pick one of 4096 table steps, and the low 20 bits give the position
// within that step.
constexpr int kTableBits = 12;
constexpr uint32_t kTableSize = 1u << kTableBits;
constexpr int kFracBits = 32 - kTableBits;
constexpr float kFracScale = 1.0f / static_cast<float>(1u << kFracBits);
constexpr double kPhaseScale = 4294967296.0;  // one cycle of a 32-bit phase

// Holds one entry more than a full cycle, so SineAt can read table[i + 1] at the last index, 4095,
// without wrapping.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (uint32_t i = 0; i <= kTableSize; ++i) {
            t[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kTableSize));
        }
        return t;
    }();
    return table;
}

float SineAt(uint32_t phase) {
    const auto& table = SineTable();
    const uint32_t i = phase >> kFracBits;
    const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * kFracScale;
    return table[i] + (table[i + 1] - table[i]) * frac;
}

float WaveAt(Synth::Wave wave, uint32_t phase) {
    switch (wave) {
    // The doubled and tripled phases overflow modulo 2^32, which is whole cycles, so the harmonics
    // stay in step with the fundamental.
    case Synth::Wave::Warm: return SineAt(phase) + 0.3f * SineAt(phase * 2) + 0.12f * SineAt(phase * 3);
    case Synth::Wave::Triangle: {
        // The wave starts at its peak: x = 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
        const float x = static_cast<float>(phase) * static_cast<float>(1.0 / kPhaseScale);
        return 4 * std::abs(x - 0.5f) - 1;
    }
    case Synth::Wave::Sine: break;
    }
    return SineAt(phase);
}

// The clamp keeps the pitch under half the sampling rate, above which it would alias. 440 Hz at
// 44100 is about 0.00998 of a cycle per sample, an increment of about 42.85 million.
uint32_t Increment(double freq, int sampleRate) {
    return static_cast<uint32_t>(std::clamp(freq / sampleRate, 0.0, 0.49) * kPhaseScale);
}

// Per-sample factor that reaches `ratio` after `samples` samples; none for a ratio that is not positive.
float StepToward(float ratio, size_t samples) {
    // Written as !(ratio > 0) so that NaN gives 1 too.
    if (samples == 0 || !(ratio > 0)) {
        return 1;
    }
    return static_cast<float>(std::pow(ratio, 1.0 / static_cast<double>(samples)));
}

// In blocks of a fixed size over buffers that do not overlap, which the compiler turns into vector adds.
void AddInto(float* __restrict out, const float* __restrict in, size_t count) {
    constexpr size_t kBlock = 16;
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        for (size_t j = 0; j < kBlock; ++j) {
            out[i + j] += in[i + j];
        }
    }
    for (; i < count; ++i) {
        out[i] += in[i];
    }
}

// The linear attack and release of a sound, by sample.
struct Edges {
    float in;     // gain gained per sample of the attack
    float out;    // gain lost per sample of the release
    float total;  // samples of the whole sound

    Edges(int sampleRate, float length, float attack, float release) {
        const auto rate = static_cast<float>(sampleRate);
        in = 1 / (std::max(attack, Synth::kMinFade) * rate);
        out = 1 / (std::max(release, Synth::kMinFade) * rate);
        total = length * rate;
    }
    float At(size_t i) const {
        const auto n = static_cast<float>(i);
        // The two edges multiply, so where they overlap in a short sound full gain is not reached.
        // At 1000 Hz, with a length of 0.2 and a release of 0.02, sample 190 has a gain of 10 *
        // 0.05 = 0.5.
        return std::min(1.0f, n * in) * std::clamp((total - n) * out, 0.0f, 1.0f);
    }
};

// The coefficient of a one-pole low-pass at `cutoff`, kept above 0 so the filter always passes something.
float LowPass(float cutoff, int sampleRate) {
    const float w = 2 * std::numbers::pi_v<float> * std::max(cutoff, 1.0f) / static_cast<float>(sampleRate);
    return std::min(1.0f, w / (1 + w));
}

// Per-sample factor of an exponential decay with time constant `decay` (none when 0).
float DecayStep(float decay, int sampleRate) {
    // After `decay` seconds the level has fallen to 1/e, about 37%.
    return decay > 0 ? std::exp(-1 / (decay * static_cast<float>(sampleRate))) : 1.0f;
}
}  // namespace

Synth::Synth(int rate, float seconds)
    : sampleRate(rate),
      buffer(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate)), 0.0f) {}

void Synth::Add(const Tone& tone) {
    MixAt(tone.start, Rendered(tones, tone));
}

void Synth::Add(const Noise& noise) {
    MixAt(noise.start, Rendered(noises, noise));
}

template <class Sound>
const std::vector<float>& Synth::Rendered(Cache<Sound>& cache, const Sound& sound) {
    Sound key = sound;
    // With the start cleared, the same sound at another time finds the same entry; every other
    // field must match exactly.
    key.start = 0;
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, Render(key)).first;
    }
    return it->second;
}

void Synth::MixAt(float start, const std::vector<float>& samples) {
    const auto first = static_cast<size_t>(std::max(0.0f, start) * static_cast<float>(sampleRate));
    // The buffer does not grow: a sound starting past its end is dropped, and one running over the
    // end is cut there.
    if (first >= buffer.size()) {
        return;
    }
    AddInto(buffer.data() + first, samples.data(), std::min(samples.size(), buffer.size() - first));
}

size_t Synth::SampleCount(float length, float decay) const {
    // exp(-9.2) is about 0.0001, which is the 80 dB. A one-second tone with a decay of 0.01 gets
    // 0.092 s of samples, and so ends before its release begins.
    const float seconds = decay > 0 ? std::min(length, decay * 9.2f) : length;
    return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
}

std::vector<float> Synth::Render(const Tone& tone) const {
    std::vector<float> out(SampleCount(tone.length, tone.decay), 0.0f);
    if (tone.glide != 1 || tone.vibratoDepth != 0) {
        RenderWave<true>(tone, out);
    } else {
        RenderWave<false>(tone, out);
    }
    return out;
}

template <bool Modulated>
void Synth::RenderWave(const Tone& tone, std::vector<float>& out) const {
    switch (tone.wave) {
    case Wave::Sine: RenderTone<Wave::Sine, Modulated>(tone, out); break;
    case Wave::Warm: RenderTone<Wave::Warm, Modulated>(tone, out); break;
    case Wave::Triangle: RenderTone<Wave::Triangle, Modulated>(tone, out); break;
    }
}

// The inner loop, made once per wave and for plain or gliding, wobbling tones, so a plain tone costs a
// table read and a few multiplications a sample.
template <Synth::Wave W, bool Modulated>
void Synth::RenderTone(const Tone& tone, std::vector<float>& out) const {
    const Edges edges(sampleRate, tone.length, tone.attack, tone.release);
    const float fallStep = DecayStep(tone.decay, sampleRate);
    // The glide is spread over the full tone length, not over out.size(), so a tone that its decay
    // cuts short covers just part of it.
    const double glideStep = StepToward(tone.glide, static_cast<size_t>(edges.total));
    const uint32_t vibratoInc = Increment(tone.vibratoHz, sampleRate);
    const uint32_t fixedInc = Increment(tone.freq, sampleRate);
    double inc = fixedInc;
    uint32_t phase = 0;
    uint32_t vibratoPhase = 0;
    float fall = tone.amp;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = edges.At(i) * fall * WaveAt(W, phase);
        fall *= fallStep;
        if constexpr (Modulated) {
            phase += static_cast<uint32_t>(inc * (1 + tone.vibratoDepth * SineAt(vibratoPhase)));
            vibratoPhase += vibratoInc;
            // The same ceiling as in Increment, so a rising glide stops short of half the sampling
            // rate.
            inc = std::min(inc * glideStep, 0.49 * kPhaseScale);
        } else {
            phase += fixedInc;
        }
    }
}

std::vector<float> Synth::Render(const Noise& noise) const {
    std::vector<float> out(SampleCount(noise.length, noise.decay), 0.0f);
    const Edges edges(sampleRate, noise.length, noise.attack, noise.release);
    const float fallStep = DecayStep(noise.decay, sampleRate);
    // The sweep moves the filter's coefficient by a factor per sample, close enough to moving its cutoff.
    float a = LowPass(noise.cutoff, sampleRate);
    // Unlike a tone's glide, the sweep is spread over the samples really rendered, so it completes
    // even when the decay shortens the burst.
    const float sweepStep = StepToward(LowPass(noise.cutoff * noise.sweep, sampleRate) / a, out.size());
    // A xorshift generator never leaves state 0, so a zero seed becomes 1. Equal seeds give equal
    // noise.
    uint32_t state = noise.seed == 0 ? 1 : noise.seed;
    float fall = noise.amp;
    float low1 = 0;
    float low2 = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) * static_cast<float>(2.0 / kPhaseScale) - 1;
        // Two one-pole stages in a row fall off twice as steeply as one.
        low1 += a * (white - low1);
        low2 += a * (low1 - low2);
        out[i] = edges.At(i) * fall * low2;
        a *= sweepStep;
        fall *= fallStep;
    }
    return out;
}

void Synth::Tremolo(float rateHz, float depth) {
    const uint32_t inc = Increment(rateHz, sampleRate);
    uint32_t phase = 1u << 30;  // a quarter turn: sin reads as cos, so the swing starts at full level
    for (float& s : buffer) {
        // The gain swings between 1 and 1 - depth: a depth of 0.5 dips to half level.
        s *= 1 - depth * 0.5f * (1 - SineAt(phase));
        phase += inc;
    }
}

std::vector<float> Synth::OneShot() && {
    const auto fadeSamples = static_cast<size_t>(kMinFade * static_cast<float>(sampleRate));
    // Capped at half the buffer so the two fades cannot overlap. At 44100 Hz a fade is 220
    // samples, but a 100-sample buffer gets 50 at each end.
    const size_t fade = std::min(buffer.size() / 2, fadeSamples);
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
    return std::move(buffer);
}

std::vector<float> Synth::Loop(float seconds) && {
    const auto loopSamples = static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
    const size_t length = std::min(buffer.size(), loopSamples);
    // The modulo lets a tail longer than the loop wrap more than once: with a length of 100,
    // sample 250 is added to sample 50. Testing length first avoids a modulo by zero.
    for (size_t i = length; length > 0 && i < buffer.size(); ++i) {
        buffer[i % length] += buffer[i];
    }
    buffer.resize(length);
    return std::move(buffer);
}

float Synth::MidiToHz(float note) {
    // Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

float Synth::Loudness(const std::vector<float>& samples, int rate) {
    if (samples.empty()) {
        return 0;
    }
    const size_t window = std::clamp<size_t>(static_cast<size_t>(rate / 10), 1, samples.size());
    double sum = 0;
    for (size_t i = 0; i < window; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    double loudest = sum;
    // Slides the window by adding the square that enters and subtracting the one that leaves, so
    // the cost does not depend on the window's size.
    for (size_t i = window; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i] -
               static_cast<double>(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)));
}

float Synth::Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

void Synth::Normalise(std::vector<float>& samples, int rate, float target, float maxPeak) {
    const float loudness = Loudness(samples, rate);
    const float peak = Peak(samples);
    // Silence is left as it is, since the gain would divide by zero.
    if (loudness <= 0 || peak <= 0) {
        return;
    }
    // The smaller gain wins. A loudness of 0.1 with target 0.2 asks for 2, but a peak of 0.5 with
    // maxPeak 0.7 allows 1.4, so the loudness ends at 0.14.
    const float gain = std::min(target / loudness, maxPeak / peak);
    for (float& s : samples) {
        s *= gain;
    }
}
