/*
 * Turns songs written as strings into looping sample buffers. Render sizes a Synth for the loop
 * plus a tail, lets each Add method read its own pattern and add tones or noise, then folds the
 * tail back with Synth::Loop. Context carries the song and the length of a step, so all parts
 * share one time grid and one way of building chords. A render owns its Synth and only reads the
 * song, which lets SoundBank render several songs at the same time.
 */
#include "presentation/SongWriter.h"

namespace {
// Must agree with LoopSeconds, which counts four beats to a bar: eight steps of 30 / bpm seconds
// make the same 240 / bpm.
constexpr int kStepsPerBar = 8;
// Has to outlast the longest overrun of a note; the Bell lead's extra 0.8 seconds is the largest
// here.
constexpr float kTail = 1.5f;  // seconds rendered past the loop's end and folded back onto its start

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Semitones above the tonic of a 0-based scale degree; degrees past the seventh climb octaves.
int Semitones(const std::array<int, 7>& scale, int degree) {
    // Degree 8 on a major scale is the second an octave up: 2 + 12 = 14. The degree must not be
    // negative, as the remainder would then fall outside the scale.
    return scale[static_cast<size_t>(degree % 7)] + 12 * (degree / 7);
}

// How many steps the note at `i` lasts: itself and the holds after it.
int StepsHeld(const std::string& pattern, size_t i) {
    // In "5---6" the note at 0 lasts four steps. Counting ends with the string, so a hold in a
    // per-bar pattern cannot reach into the next bar.
    int steps = 1;
    for (size_t j = i + 1; j < pattern.size() && pattern[j] == '-'; ++j) {
        ++steps;
    }
    return steps;
}
}  // namespace

struct SongWriter::Context {
    const Song& song;
    float step;  // seconds of one eighth note

    float BarStart(int bar) const { return static_cast<float>(bar * kStepsPerBar) * step; }
    // The chord's n-th tone (0 root, 1 third, 2 fifth, 3 root an octave up), as a MIDI note in the
    // tonic's octave.
    float ChordTone(int bar, int n) const {
        // The triad stacks every other scale degree, so the scale itself decides major or minor.
        // In Meadow, bar 1 has chord '5', degree 4; its fifth is degree 8, 14 semitones up, giving
        // 53 + 14 = 67.
        const int degree = song.chords[static_cast<size_t>(bar)] - '1';
        // Indexed by n, so callers must stay within 0 to 3, which limits the digits an arp pattern
        // may use.
        const int offsets[] = {0, 2, 4, 7};
        return static_cast<float>(song.root + Semitones(song.scale, degree + offsets[n]));
    }
};

const SongWriter::Song& SongWriter::Meadow() {
    // A function-local static, built once on first call. The reference stays valid while
    // SoundBank's render tasks hold it. The melody spans the whole song, 64 steps for eight
    // chords; the other patterns cover one bar and repeat.
    static const Song song{
        "musicMeadow", 104, 53, {0, 2, 4, 5, 7, 9, 11}, "15641451",
        "3-5-8-5-7-6-5---6-5-6-8-4-3-4-6-5-3-1-3-4-6-8-6-5-7-9-7-8-------",
        "x---o-x-", "0.1.2.1.", "k.h.k.h.", Lead::Flute};
    return song;
}

const SongWriter::Song& SongWriter::Desert() {
    // The second degree lies one semitone above the tonic and the third four, so chord '2' sits a
    // half step over the home chord.
    static const Song song{
        "musicDesert", 96, 50, {0, 1, 4, 5, 7, 8, 10}, "12171271",
        "1-2-3-5-6-5-4-2-3-2-1---7-6-5-4-5-6-5-3-4-6-9-6-5-4-3-2-1-------",
        "x--xo-x-", "0120.210", "k.hhk.h.", Lead::Pluck};
    return song;
}

const SongWriter::Song& SongWriter::Winter() {
    // The slowest of the four songs, about 0.36 seconds a step, which leaves its Bell notes room
    // to ring.
    static const Song song{
        "musicWinter", 84, 52, {0, 2, 3, 5, 7, 8, 10}, "16371645",
        "5-----3-1-3-5---7-5-3-5-4---2-7-8---5-3-6-5-3-1-4-6-8-6-5-7-9---",
        "x-------", "0123210.", "....h...", Lead::Bell};
    return song;
}

const SongWriter::Song& SongWriter::Menu() {
    // The arp is all rests, so AddArp contributes nothing. SoundBank::MusicForScene falls back on
    // this song when no theme's song matches.
    static const Song song{
        "musicMenu", 92, 55, {0, 2, 4, 5, 7, 9, 11}, "14651425",
        "5-3-5-8-8-6-4-6-6-3-1-3-2-5-7---3-5-8-9-8-6-4---2-4-6-4-5-7-9-7-",
        "x---x-o-", "........", "k...k.h.", Lead::Flute};
    return song;
}

std::vector<float> SongWriter::Render(const Song& song, int sampleRate) {
    const float loop = LoopSeconds(song);
    Synth synth(sampleRate, loop + kTail);
    // An eighth is half a beat, hence 30 rather than 60 over bpm: at Desert's 96 a step lasts
    // 0.3125 seconds and the loop 20.
    const Context c{song, 30 / song.bpm};
    AddPad(c, synth);
    AddBass(c, synth);
    AddArp(c, synth);
    AddMelody(c, synth);
    AddDrums(c, synth);
    return std::move(synth).Loop(loop);
}

// Soft sustained chords that swell in and overlap into the next bar.
void SongWriter::AddPad(const Context& c, Synth& synth) {
    const float bar = c.step * kStepsPerBar;
    for (int b = 0; b < Bars(c.song); ++b) {
        for (int n = 0; n < 3; ++n) {
            // The extra 0.4 seconds carry each chord over the next one's attack. The last bar's
            // overrun lands in the tail and is folded onto the loop's start.
            synth.Add(Synth::Tone{.start = c.BarStart(b), .length = bar + 0.4f,
                                  .freq = Synth::MidiToHz(c.ChordTone(b, n)), .amp = 0.12f,
                                  .attack = 0.25f, .release = 0.5f});
        }
    }
}

void SongWriter::AddBass(const Context& c, Synth& synth) {
    const std::string& pattern = c.song.bass;
    for (int b = 0; b < Bars(c.song); ++b) {
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] != 'x' && pattern[i] != 'o') {
                continue;
            }
            // The chord tone is taken down an octave. Meadow's "x---o-x-" gives a root of four
            // steps, then a fifth and a root of two each.
            const float note = c.ChordTone(b, pattern[i] == 'x' ? 0 : 2) - 12;
            synth.Add(Synth::Tone{.start = c.BarStart(b) + static_cast<float>(i) * c.step,
                                  .length = static_cast<float>(StepsHeld(pattern, i)) * c.step,
                                  .freq = Synth::MidiToHz(note), .amp = 0.3f, .wave = Synth::Wave::Warm,
                                  .attack = 0.01f, .decay = 0.6f, .release = 0.05f});
        }
    }
}

void SongWriter::AddArp(const Context& c, Synth& synth) {
    const std::string& pattern = c.song.arp;
    for (int b = 0; b < Bars(c.song); ++b) {
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (!IsDigit(pattern[i])) {
                continue;
            }
            // The fixed length exceeds one step at these tempos, so neighbouring notes overlap.
            // Holds have no effect here; anything but a digit is skipped.
            synth.Add(Synth::Tone{.start = c.BarStart(b) + static_cast<float>(i) * c.step, .length = 0.45f,
                                  .freq = Synth::MidiToHz(c.ChordTone(b, pattern[i] - '0')), .amp = 0.09f,
                                  .attack = 0.005f, .decay = 0.15f, .release = 0.1f});
        }
    }
}

void SongWriter::AddMelody(const Context& c, Synth& synth) {
    const std::string& pattern = c.song.melody;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (!IsDigit(pattern[i])) {
            continue;
        }
        // Digits run from '1'; a '0' would become degree -1, which Semitones cannot take. Meadow's
        // opening '3' becomes 53 + 12 + 4 = 69, or 440 Hz.
        const int degree = pattern[i] - '1';
        const float note = static_cast<float>(c.song.root + 12 + Semitones(c.song.scale, degree));
        AddLeadNote(c.song, synth, static_cast<float>(i) * c.step,
                    static_cast<float>(StepsHeld(pattern, i)) * c.step, Synth::MidiToHz(note));
    }
}

// Flute keeps the written length, while Pluck and Bell ring past it into the following note.
void SongWriter::AddLeadNote(const Song& song, Synth& synth, float start, float length, float freq) {
    switch (song.lead) {
    case Lead::Flute:
        synth.Add(Synth::Tone{.start = start, .length = length, .freq = freq, .amp = 0.22f,
                              .wave = Synth::Wave::Triangle, .attack = 0.04f, .release = 0.08f,
                              .vibratoHz = 5, .vibratoDepth = 0.004f});
        break;
    case Lead::Pluck:
        synth.Add(Synth::Tone{.start = start, .length = length + 0.3f, .freq = freq, .amp = 0.3f,
                              .wave = Synth::Wave::Warm, .attack = 0.005f, .decay = 0.35f, .release = 0.3f});
        break;
    case Lead::Bell:
        synth.Add(Synth::Tone{.start = start, .length = length + 0.8f, .freq = freq, .amp = 0.28f,
                              .attack = 0.005f, .decay = 0.7f, .release = 0.6f});
        // This partial's length is fixed, so it fades early however long the note is held. Its
        // ratio of 2.76 is no whole number, which makes the sound bell-like.
        synth.Add(Synth::Tone{.start = start, .length = 0.6f, .freq = freq * 2.76f, .amp = 0.06f,
                              .attack = 0.005f, .decay = 0.2f, .release = 0.3f});
        break;
    }
}

void SongWriter::AddDrums(const Context& c, Synth& synth) {
    const std::string& pattern = c.song.drums;
    // A fixed start makes every render identical, and raising the seed for each shaker across all
    // bars gives each hit its own noise.
    uint32_t seed = 7;
    for (int b = 0; b < Bars(c.song); ++b) {
        for (size_t i = 0; i < pattern.size(); ++i) {
            const float start = c.BarStart(b) + static_cast<float>(i) * c.step;
            if (pattern[i] == 'k') {
                synth.Add(Synth::Tone{.start = start, .length = 0.3f, .freq = 110, .amp = 0.35f,
                                      .attack = 0.005f, .decay = 0.09f, .release = 0.1f, .glide = 0.45f});
            } else if (pattern[i] == 'h') {
                synth.Add(Synth::Noise{.start = start, .length = 0.12f, .amp = 0.25f, .cutoff = 5000,
                                       .attack = 0.005f, .decay = 0.03f, .release = 0.05f, .seed = ++seed});
            }
        }
    }
}
