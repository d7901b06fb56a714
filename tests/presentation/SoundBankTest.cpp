#include "presentation/SongWriter.h"
#include "presentation/SoundBank.h"
#include "presentation/Synth.h"
#include "support/MixMeter.h"

#include <gtest/gtest.h>

#include <numbers>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {
float Db(float ratio) {
    return 20 * std::log10(ratio);
}

// The RMS of the steps between neighbouring samples: how far a smooth signal moves in one sample.
float TypicalStep(const std::vector<float>& s) {
    double sum = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        sum += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - 1)));
}

float PeakOf(const std::vector<float>& s, size_t first, size_t count) {
    float peak = 0;
    for (size_t i = first; i < first + count && i < s.size(); ++i) {
        peak = std::max(peak, std::abs(s[i]));
    }
    return peak;
}
}  // namespace

class SoundBankTest : public ::testing::Test {
protected:
    static const SoundBank& Bank() { return SoundBank::Shared(); }
    static std::vector<ClipRef> OneShots() {
        std::vector<ClipRef> all = Bank().Effects();
        const std::vector<ClipRef> ui = Bank().Interface();
        all.insert(all.end(), ui.begin(), ui.end());
        return all;
    }
    static std::vector<ClipRef> All() {
        std::vector<ClipRef> all = OneShots();
        for (const auto& group : {Bank().Loops(), Bank().Music()}) {
            all.insert(all.end(), group.begin(), group.end());
        }
        return all;
    }
};

TEST_F(SoundBankTest, EveryClipHasSoundANameOfItsOwnAndTheClipRate) {
    std::set<std::string> names;
    for (const ClipRef& clip : All()) {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name);
        EXPECT_GT(clip->Length(), 0.1f);
        EXPECT_EQ(clip->sampleRate, AudioClip{}.sampleRate);
        EXPECT_GT(Synth::Peak(clip->samples), 0.05f);
        EXPECT_TRUE(std::ranges::all_of(clip->samples, [](float s) { return std::isfinite(s); }));
        EXPECT_TRUE(names.insert(clip->name).second);
    }
    EXPECT_EQ(Bank().fireworks.size(), 3u);
}

// A one-shot that starts or stops at a level clicks; the fades must reach silence at both ends.
TEST_F(SoundBankTest, EffectsFadeInFromAndOutToSilence) {
    const auto fade = static_cast<size_t>(Synth::kMinFade * static_cast<float>(AudioClip{}.sampleRate));
    for (const ClipRef& clip : OneShots()) {
        SCOPED_TRACE(clip->name);
        const std::vector<float>& s = clip->samples;
        const float peak = Synth::Peak(s);
        EXPECT_LT(std::abs(s.front()), 0.001f);
        EXPECT_LT(std::abs(s.back()), 0.001f);
        EXPECT_LT(PeakOf(s, 0, fade / 5), 0.3f * peak);  // the first millisecond is still near silence
        EXPECT_LT(PeakOf(s, s.size() - fade / 5, fade / 5), 0.3f * peak);
    }
}

TEST_F(SoundBankTest, EffectsShareOneLoudnessAndStayUnderTheCeiling) {
    for (const ClipRef& clip : OneShots()) {
        SCOPED_TRACE(clip->name);
        const float level = Db(Synth::Loudness(clip->samples, clip->sampleRate) / SoundBank::kEffectLoudness);
        const float peak = Synth::Peak(clip->samples);
        EXPECT_LE(level, 1);
        if (peak < SoundBank::kMaxPeak - 1e-3f) {  // only the ceiling may hold a clip under the loudness
            EXPECT_NEAR(level, 0, 1);
        }
        EXPECT_LE(peak, SoundBank::kMaxPeak + 1e-4f);
    }
}

// The mix's loudness in play and of the music alone is measured on rendered runs (RenderedSoundTest).
TEST_F(SoundBankTest, MusicSitsUnderTheEffects) {
    for (const ClipRef& song : Bank().Music()) {
        SCOPED_TRACE(song->name);
        const float level = Db(Synth::Loudness(song->samples, song->sampleRate) / SoundBank::kEffectLoudness);
        EXPECT_NEAR(level, Db(SoundBank::kMusicLoudness / SoundBank::kEffectLoudness), 1);
        EXPECT_GT(song->Length(), 10);
    }
}

// Played end to end, the last sample of a loop meets its first like any two neighbours inside it.
TEST_F(SoundBankTest, LoopsJoinWithoutASeam) {
    std::vector<ClipRef> loops = Bank().Loops();
    const std::vector<ClipRef> music = Bank().Music();
    loops.insert(loops.end(), music.begin(), music.end());
    for (const ClipRef& clip : loops) {
        SCOPED_TRACE(clip->name);
        const std::vector<float>& s = clip->samples;
        EXPECT_LT(std::abs(s.front() - s.back()), 4 * TypicalStep(s));
    }
}

TEST_F(SoundBankTest, BoardScenesPlayTheirThemesSongAndOtherScenesTheMenuSong) {
    const SoundBank& bank = Bank();
    EXPECT_EQ(bank.MusicForScene("MainGame"), bank.musicMeadow);
    EXPECT_EQ(bank.MusicForScene("MainGame1"), bank.musicMeadow);
    EXPECT_EQ(bank.MusicForScene("MainGameDessert1"), bank.musicDesert);
    EXPECT_EQ(bank.MusicForScene("MainGameWinter"), bank.musicWinter);
    EXPECT_EQ(bank.MusicForScene("LevelSelect"), bank.musicMenu);
}

TEST(SynthTest, LoudnessOfASineIsItsRms) {
    Synth synth(22050, 1);
    synth.Add(Synth::Tone{.length = 1, .freq = 441, .amp = 0.5f, .attack = 0.005f, .release = 0.005f});
    const std::vector<float> s = std::move(synth).OneShot();
    EXPECT_NEAR(Synth::Loudness(s, 22050), 0.5f / std::sqrt(2.0f), 0.002f);
    EXPECT_NEAR(Synth::Peak(s), 0.5f, 0.002f);
}

TEST(SynthTest, NormaliseMeetsTheTargetUnlessThePeakWouldPassTheCeiling) {
    Synth synth(22050, 0.5f);
    synth.Add(Synth::Tone{.length = 0.5f, .freq = 300});
    std::vector<float> s = std::move(synth).OneShot();
    std::vector<float> capped = s;
    Synth::Normalise(s, 22050, 0.1f, 0.9f);
    EXPECT_NEAR(Synth::Loudness(s, 22050), 0.1f, 1e-4f);
    Synth::Normalise(capped, 22050, 1.0f, 0.9f);
    EXPECT_NEAR(Synth::Peak(capped), 0.9f, 1e-4f);
}

// What rings on past the end of a loop comes back at its start, so a note across the seam is whole.
TEST(SynthTest, ALoopFoldsItsTailOntoItsStart) {
    Synth whole(22050, 2);
    whole.Add(Synth::Tone{.start = 0.8f, .length = 0.4f, .freq = 200});
    const std::vector<float> reference = std::move(whole).OneShot();
    Synth folded(22050, 2);
    folded.Add(Synth::Tone{.start = 0.8f, .length = 0.4f, .freq = 200});
    const std::vector<float> loop = std::move(folded).Loop(1);
    ASSERT_EQ(loop.size(), 22050u);
    for (const size_t i : {100u, 2000u, 4000u}) {
        EXPECT_FLOAT_EQ(loop[i], reference[22050 + i]);
    }
    EXPECT_FLOAT_EQ(loop[20000], reference[20000]);
}

TEST(SynthTest, ANoteThatComesAgainSoundsTheSame) {
    Synth synth(22050, 1);
    const Synth::Tone note{.length = 0.2f, .freq = 523, .amp = 0.4f, .wave = Synth::Wave::Warm,
                           .decay = 0.1f};
    synth.Add(note);
    Synth::Tone again = note;
    again.start = 0.5f;
    synth.Add(again);
    const std::vector<float> s = std::move(synth).Loop(1);
    for (const size_t i : {300u, 1500u, 3000u}) {
        EXPECT_FLOAT_EQ(s[i], s[11025 + i]);
    }
}

// Each pattern of a song must fit its bars, or notes would fall outside the loop or the chords run out.
TEST(SongWriterTest, EverySongsPatternsFitItsBars) {
    for (const SongWriter::Song* song :
         {&SongWriter::Meadow(), &SongWriter::Desert(), &SongWriter::Winter(), &SongWriter::Menu()}) {
        SCOPED_TRACE(song->name);
        const size_t bars = song->chords.size();
        EXPECT_EQ(song->melody.size(), 8 * bars);
        EXPECT_EQ(song->bass.size(), 8u);
        EXPECT_EQ(song->arp.size(), 8u);
        EXPECT_EQ(song->drums.size(), 8u);
        EXPECT_EQ(song->chords.find_first_not_of("1234567"), std::string::npos);
        EXPECT_EQ(song->melody.find_first_not_of("123456789-."), std::string::npos);
        EXPECT_NE(song->melody.front(), '-');
        EXPECT_EQ(song->bass.find_first_not_of("xo-."), std::string::npos);
        EXPECT_EQ(song->arp.find_first_not_of("0123."), std::string::npos);
        EXPECT_EQ(song->drums.find_first_not_of("kh."), std::string::npos);
        EXPECT_TRUE(std::ranges::is_sorted(song->scale));
        EXPECT_EQ(song->scale.front(), 0);
        EXPECT_LT(song->scale.back(), 12);
    }
}

namespace {
// How alike two clips sound in their notes: the cosine of their energy per semitone (Goertzel, MIDI 48 to
// 100), 1 for the same notes in the same measure.
float Likeness(const AudioClip& a, const AudioClip& b) {
    const auto notes = [](const AudioClip& c) {
        std::vector<double> energy;
        for (int note = 48; note <= 100; ++note) {
            const double w = 2 * std::numbers::pi * Synth::MidiToHz(static_cast<float>(note)) / c.sampleRate;
            double s1 = 0;
            double s2 = 0;
            for (const float x : c.samples) {
                const double s0 = x + 2 * std::cos(w) * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            energy.push_back(s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2);
        }
        return energy;
    };
    const std::vector<double> x = notes(a);
    const std::vector<double> y = notes(b);
    double xy = 0;
    double xx = 0;
    double yy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        xy += x[i] * y[i];
        xx += x[i] * x[i];
        yy += y[i] * y[i];
    }
    return static_cast<float>(xy / std::sqrt(xx * yy));
}
}  // namespace

// Cues that mean different things must not sound alike: a life is not a won level, a loss not a win.
TEST_F(SoundBankTest, TheLifeMotifAndTheLosingCueSoundUnlikeTheWinningJingle) {
    const AudioClip& win = *Bank().levelComplete;
    EXPECT_FLOAT_EQ(Likeness(win, win), 1);
    EXPECT_LT(Likeness(*Bank().pickupLife, win), 0.8f);
    EXPECT_LT(Likeness(*Bank().gameOver, win), 0.8f);
}

// A phone's or laptop's speaker gives out below about 250 Hz: the low sounds need upper partials there.
TEST_F(SoundBankTest, TheLowSoundsKeepAThirdOfTheirEnergyAboveSmallSpeakersCutoff) {
    for (const ClipRef& clip : {Bank().rotor, Bank().explosion, Bank().groundBreak}) {
        SCOPED_TRACE(clip->name);
        EXPECT_GE(MixMeter::ShareAbove(clip->samples, clip->sampleRate, 250), 0.3);
    }
}

TEST(MixMeterTest, ShareAboveSplitsASpectrumAtItsFrequency) {
    Synth synth(22050, 1);
    synth.Add(Synth::Tone{.length = 1, .freq = 100, .amp = 0.6f});
    synth.Add(Synth::Tone{.length = 1, .freq = 1000, .amp = 0.3f});
    const std::vector<float> s = std::move(synth).OneShot();
    EXPECT_NEAR(MixMeter::ShareAbove(s, 22050, 250), 0.2, 0.02);  // 0.3^2 / (0.6^2 + 0.3^2)
    EXPECT_NEAR(MixMeter::ShareAbove(s, 22050, 50), 1, 0.01);
    EXPECT_NEAR(MixMeter::ShareAbove(s, 22050, 2000), 0, 0.01);
}

// The interface's sounds are short, and none of them sounds like another or like any of the game's effects.
TEST_F(SoundBankTest, InterfaceSoundsAreShortAndUnlikeEachOtherAndTheEffects) {
    const std::vector<ClipRef> ui = Bank().Interface();
    for (const ClipRef& clip : ui) {
        SCOPED_TRACE(clip->name);
        EXPECT_LE(clip->Length(), 0.4f);
        for (const ClipRef& other : OneShots()) {
            if (other != clip) {
                EXPECT_LT(Likeness(*clip, *other), 0.8f) << other->name;
            }
        }
    }
}
