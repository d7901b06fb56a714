#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// A small additive synthesiser that renders into one mono buffer. Oscillators read a shared sine table, and
// a sound that comes again (the same note of a song, the same drum) is rendered once and mixed in again.
class Synth {
public:
    enum class Wave {
        Sine,
        Warm,      // sine with a soft second and third harmonic
        Triangle,  // mellow, hollow
    };

    // One tone: a linear attack from silence, an exponential decay (none when `decay` is 0), a linear release
    // into silence at the end of `length`, and a pitch glide to `freq * glide` over the tone.
    struct Tone {
        float start = 0;
        float length = 0.2f;
        float freq = 440;
        float amp = 1;
        Wave wave = Wave::Sine;
        float attack = 0.005f;
        float decay = 0;
        float release = 0.02f;
        float glide = 1;
        float vibratoHz = 0;
        float vibratoDepth = 0;  // fraction of the frequency

        auto operator<=>(const Tone&) const = default;
    };

    // Low-passed noise with the same envelope; `cutoff` falls to `cutoff * sweep` over the burst.
    struct Noise {
        float start = 0;
        float length = 0.2f;
        float amp = 1;
        float cutoff = 800;
        float sweep = 1;
        float attack = 0.005f;
        float decay = 0;
        float release = 0.02f;
        uint32_t seed = 1;

        auto operator<=>(const Noise&) const = default;
    };

    static constexpr float kMinFade = 0.005f;  // shorter edges click

    Synth(int sampleRate, float seconds);

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Amplitude modulation of everything rendered so far: 1 - depth/2 * (1 - cos(2 pi rate t)).
    void Tremolo(float rateHz, float depth);

    // The buffer with fades of at least kMinFade at both ends.
    std::vector<float> OneShot() &&;
    // The first `seconds` of the buffer, with whatever rang on past them folded back onto the start,
    // so the clip repeats without a seam.
    std::vector<float> Loop(float seconds) &&;

    static float MidiToHz(float note);
    // Short-term loudness: the RMS of the loudest 100 ms window (of the whole clip when shorter).
    static float Loudness(const std::vector<float>& samples, int sampleRate);
    static float Peak(const std::vector<float>& samples);
    // Scales to the loudness `target`, then down again if the peak would pass `maxPeak`.
    static void Normalise(std::vector<float>& samples, int sampleRate, float target, float maxPeak);

private:
    template <class Sound>
    using Cache = std::map<Sound, std::vector<float>>;

    // The sound's samples from its own start; made on first use.
    template <class Sound>
    const std::vector<float>& Rendered(Cache<Sound>& cache, const Sound& sound);
    void MixAt(float start, const std::vector<float>& samples);

    std::vector<float> Render(const Tone& tone) const;
    std::vector<float> Render(const Noise& noise) const;
    template <bool Modulated>
    void RenderWave(const Tone& tone, std::vector<float>& out) const;
    template <Wave W, bool Modulated>
    void RenderTone(const Tone& tone, std::vector<float>& out) const;
    // Samples of a sound of `length` seconds, cut short where its decay has fallen 80 dB.
    std::size_t SampleCount(float length, float decay) const;

    int sampleRate;
    std::vector<float> buffer;
    Cache<Tone> tones;
    Cache<Noise> noises;
};
