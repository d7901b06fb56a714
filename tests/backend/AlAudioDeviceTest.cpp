/*
 * Plays synthesised clips through an audio device that mixes into memory and judges the result by
 * arithmetic on the samples: peak for loudness or silence, energy for how much sounds at once,
 * step size for clicks. The tests start, pause and stop sources by number, then take the newly
 * mixed stretch from the fixture. What is stopped or paused still fades for a moment, so that time
 * is mixed through before silence is expected, while the count of playing voices is checked
 * without waiting.
 */
#include "backend/al/AlAudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <stdexcept>
#include <vector>

namespace {
constexpr int kRate = 22050;

// The length is cut to whole samples: 0.1 s at 22050 Hz gives 2205. The peak is about `amp`, which
// leaves room for the volume ratios compared below.
ClipRef Sine(const std::string& name, float hz, float seconds, float amp = 0.5f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = amp * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
    }
    return clip;
}

// A rising line from 0 to 1 over its length: where it plays from shows in its level.
ClipRef Ramp(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    clip->samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = static_cast<float>(i) / static_cast<float>(clip->samples.size());
    }
    return clip;
}

// Sum of squares, added up in double so that thousands of small terms keep their precision. Tones
// of different pitch add their energies, while their peaks need not coincide.
float Energy(const std::vector<float>& frames) {
    double sum = 0;
    for (const float s : frames) {
        sum += static_cast<double>(s) * s;
    }
    return static_cast<float>(sum);
}

// Takes both halves of the wave into account; no frames at all give 0, the same as silence.
float Peak(const std::vector<float>& frames) {
    float peak = 0;
    for (const float s : frames) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}
}  // namespace

// OpenAL Soft's loopback device mixes into memory, so these run without a sound card.
class AlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = AlAudioDevice::OpenLoopback(kRate);
        // A skip in SetUp also keeps the test body from running, so the tests use `device` without
        // checking it.
        if (!device) {
            GTEST_SKIP() << "this OpenAL has no loopback device";
        }
    }
    // The next `seconds` of the mix, as the game's frames advance it.
    std::vector<float> Mixed(float seconds) {
        // The mix keeps growing, so the old length marks where the new part starts. An index is
        // kept, not an iterator, because growth may move the vector's storage.
        const size_t before = Frames().size();
        device->Advance(seconds);
        const std::vector<float>& frames = Frames();
        return {frames.begin() + static_cast<std::ptrdiff_t>(before), frames.end()};
    }
    const std::vector<float>& Frames() const {
        const AudioMix* mix = device->Mix();
        if (!mix) {
            throw std::logic_error("the loopback device keeps no mix");
        }
        return mix->frames;
    }
    // The last stereo frame's left channel after `seconds` more of mixing.
    float LevelAfter(float seconds) {
        const std::vector<float> frames = Mixed(seconds);
        // Left and right alternate, so the last frame's left sample is second from the end; an
        // empty mix counts as level 0.
        return frames.size() < 2 ? 0 : frames[frames.size() - 2];
    }
    // Lets what was stopped or paused fade out.
    void Fade() { Mixed(AlAudioDevice::kFadeSeconds); }

    std::unique_ptr<AlAudioDevice> device;
};

TEST_F(AlAudioDeviceTest, AStartedClipReachesTheMixAtItsVolume) {
    device->StartSource(1, Sine("a", 440, 0.5f), false, 1);
    const float loud = Peak(Mixed(0.2f));
    device->StartSource(1, Sine("a", 440, 0.5f), false, 0.25f);
    Fade();  // the loud start fades out under the quiet one
    const float quiet = Peak(Mixed(0.2f));
    EXPECT_GT(loud, 0.2f);
    // Comparing the two peaks cancels whatever gain the device applies to both: volumes 0.25 and 1
    // must give a ratio near 0.25.
    EXPECT_NEAR(quiet / loud, 0.25f, 0.05f);
}

TEST_F(AlAudioDeviceTest, TwoOneShotsOfOneFrameBothSound) {
    const ClipRef low = Sine("low", 330, 0.3f);
    const ClipRef high = Sine("high", 495, 0.3f);
    device->PlayOneShot(7, low, 1, 1, {});
    const float alone = Energy(Mixed(0.1f));
    // Clears the first tone so that the count of two below covers only the pair started next.
    device->StopSource(7);
    device->PlayOneShot(7, low, 1, 1, {});
    device->PlayOneShot(7, high, 1, 1, {});
    EXPECT_EQ(device->PlayingVoices(), 2);
    // Two equal tones of different pitch carry about twice the energy of one. Had the second
    // replaced the first, the ratio would stay near 1, well under 1.6.
    EXPECT_GT(Energy(Mixed(0.1f)), 1.6f * alone);
}

TEST_F(AlAudioDeviceTest, AClipThatDoesNotLoopFallsSilentAndTheLoopPlaysOn) {
    device->StartSource(1, Sine("once", 440, 0.1f), false, 1);
    device->StartSource(2, Sine("loop", 220, 0.1f), true, 1);
    // Three times the length of either clip: the first has run out, the loop has come round again.
    Mixed(0.3f);
    EXPECT_EQ(device->PlayingVoices(), 1);
    device->StopSource(2);
    Fade();
    EXPECT_EQ(Peak(Mixed(0.05f)), 0);
}

TEST_F(AlAudioDeviceTest, ResumeGoesOnFromThePauseAndStartBeginsAgain) {
    device->StartSource(1, Ramp(1), false, 1);
    // The ramp's level tells the position: about 0.4 of full height here, before gain. Resuming
    // must continue close to it, while a fresh start is only 0.01 s in and so near zero.
    const float beforePause = LevelAfter(0.4f);
    device->PauseSource(1);
    Fade();
    EXPECT_EQ(Peak(Mixed(0.1f)), 0);
    device->ResumeSource(1);
    EXPECT_NEAR(LevelAfter(0.01f), beforePause, 0.05f);
    device->StartSource(1, Ramp(1), false, 1);
    EXPECT_LT(LevelAfter(0.01f), 0.05f);
}

TEST_F(AlAudioDeviceTest, StoppingASourceSilencesItsOneShotsOnly) {
    device->PlayOneShot(1, Sine("mine", 440, 1), 1, 1, {});
    device->PlayOneShot(2, Sine("other", 660, 1), 1, 1, {});
    device->StopSource(1);
    // No time is mixed before this, so a stopped voice must leave the count at once, even while it
    // fades.
    EXPECT_EQ(device->PlayingVoices(), 1);
    device->StopSource(2);
    Fade();
    EXPECT_EQ(Peak(Mixed(0.05f)), 0);
}

TEST_F(AlAudioDeviceTest, MoreOneShotsThanVoicesTakeTheOldestAndTheNewestPlays) {
    std::vector<ClipRef> tones;
    for (size_t i = 0; i < AlAudioDevice::kOneShotVoices + 4; ++i) {
        // Each pass makes a new clip, so the limit met here is the one on all one-shot voices, not
        // the one per clip.
        tones.push_back(Sine("tone", 440 + 10 * static_cast<float>(i), 1));
        device->PlayOneShot(1, tones.back(), 0.05f, 1, {});
    }
    EXPECT_EQ(device->PlayingVoices(), static_cast<int>(AlAudioDevice::kOneShotVoices));
    EXPECT_GT(Peak(Mixed(0.05f)), 0);
}

TEST_F(AlAudioDeviceTest, OneClipSoundsOnItsOwnFewVoicesAndItsOldestGivesWay) {
    const ClipRef hit = Sine("hit", 440, 1);
    const ClipRef other = Sine("other", 660, 1);
    device->PlayOneShot(1, other, 0.05f, 1, {});
    for (size_t i = 0; i < AlAudioDevice::kVoicesPerClip + 3; ++i) {
        // The hits come from sources 1, 2, 3 and so on, three more than the clip may hold, so
        // those of sources 1 to 3 are displaced. Source 1 then owns only `other`.
        device->PlayOneShot(1 + i, hit, 0.05f, 1, {});
    }
    EXPECT_EQ(device->PlayingVoices(), static_cast<int>(AlAudioDevice::kVoicesPerClip) + 1);
    device->StopSource(1);  // the first hits gave way, so only the other clip went with its source
    EXPECT_EQ(device->PlayingVoices(), static_cast<int>(AlAudioDevice::kVoicesPerClip));
}

TEST_F(AlAudioDeviceTest, EmptyOrMissingClipsAndUnknownSourcesAreIgnored) {
    device->StartSource(1, nullptr, false, 1);
    device->StartSource(2, std::make_shared<AudioClip>(), true, 1);
    device->PlayOneShot(3, nullptr, 1, 1, {});
    device->PauseSource(99);
    device->ResumeSource(99);
    device->StopSource(99);
    EXPECT_EQ(device->PlayingVoices(), 0);
    EXPECT_EQ(Peak(Mixed(0.05f)), 0);
}

namespace {
// A held level of 0.5 after a 20 ms rise: any step in the mix after the rise is the device's doing.
ClipRef Held(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(kRate), 0.5f);
    // 441 samples, so the rise climbs about 0.0011 a sample, far below the 0.01 the tests allow.
    // The clip lasts a second, and the tests stop before a loop would jump from 0.5 back to 0.
    const size_t rise = kRate / 50;
    for (size_t i = 0; i < rise; ++i) {
        clip->samples[i] *= static_cast<float>(i) / static_cast<float>(rise);
    }
    return clip;
}

float LargestStep(const std::vector<float>& frames) {
    float largest = 0;
    // Compares samples two apart, since neighbours belong to different channels.
    for (size_t i = 2; i < frames.size(); ++i) {
        largest = std::max(largest, std::abs(frames[i] - frames[i - 2]));
    }
    return largest;
}
}  // namespace

TEST_F(AlAudioDeviceTest, EveryWayASoundEndsOrComesBackFadesWithoutAStep) {
    const ClipRef held = Held("held");
    // A full second of zeros rather than an empty clip, which would be ignored: it takes a voice
    // but adds nothing to the mix.
    const ClipRef silent = std::make_shared<AudioClip>(AudioClip{"silent", kRate, std::vector<float>(kRate)});
    struct Case {
        const char* what;
        std::function<void(AlAudioDevice&)> act;
    };
    const Case cases[] = {
        {"stop", [](AlAudioDevice& d) { d.StopSource(1); }},
        {"pause", [](AlAudioDevice& d) { d.PauseSource(1); }},
        {"restart with another clip", [&](AlAudioDevice& d) { d.StartSource(1, silent, true, 1); }},
        {"stop of its one-shots", [&](AlAudioDevice& d) { d.StopSource(2); }},
        {"a one-shot giving way",
         [&](AlAudioDevice& d) {
             for (size_t i = 0; i < AlAudioDevice::kVoicesPerClip; ++i) {
                 d.PlayOneShot(3, silent, 1, 1, {});
             }
         }},
    };
    for (const Case& c : cases) {
        device->StartSource(1, held, true, 1);
        device->PlayOneShot(2, held, 0.5f, 1, {});
        // With the one-shot of source 2, these bring the held clip to its full number of voices.
        for (size_t i = 1; i < AlAudioDevice::kVoicesPerClip; ++i) {
            device->PlayOneShot(3, held, 0.1f, 1, {});
        }
        // Goes past the 20 ms rise, so the sound is level when the action comes.
        Mixed(0.1f);
        c.act(*device);
        EXPECT_LT(LargestStep(Mixed(0.1f)), 0.01f) << c.what;
        // Ends whatever the case left on the three sources and mixes out the fades, so the next
        // case begins in silence.
        device->StopSource(1);
        device->StopSource(2);
        device->StopSource(3);
        Mixed(0.1f);
    }
    device->StartSource(1, held, true, 1);
    Mixed(0.1f);
    device->PauseSource(1);
    Mixed(0.1f);
    device->ResumeSource(1);
    const std::vector<float> resumed = Mixed(0.1f);
    EXPECT_LT(LargestStep(resumed), 0.01f) << "resume";
    // A resume that stayed silent would pass the step check too, so the sound must also be back.
    EXPECT_GT(Peak(resumed), 0.2f);
}
