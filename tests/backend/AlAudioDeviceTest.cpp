#include "backend/al/AlAudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 22050;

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

float Energy(const std::vector<float>& frames) {
    double sum = 0;
    for (const float s : frames) {
        sum += static_cast<double>(s) * s;
    }
    return static_cast<float>(sum);
}

float Peak(const std::vector<float>& frames) {
    float peak = 0;
    for (const float s : frames) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

int Frames(float seconds) {
    return static_cast<int>(seconds * kRate);
}
}  // namespace

// OpenAL Soft's loopback device mixes into memory, so these run without a sound card.
class AlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = AlAudioDevice::OpenLoopback(kRate);
        if (!device) {
            GTEST_SKIP() << "this OpenAL has no loopback device";
        }
    }
    // The last stereo frame's left channel after `seconds` more of mixing.
    float LevelAfter(float seconds) { return device->Render(Frames(seconds)).end()[-2]; }

    std::unique_ptr<AlAudioDevice> device;
};

TEST_F(AlAudioDeviceTest, AStartedClipReachesTheMixAtItsVolume) {
    device->StartSource(1, Sine("a", 440, 0.5f), false, 1);
    const float loud = Peak(device->Render(Frames(0.2f)));
    device->StartSource(1, Sine("a", 440, 0.5f), false, 0.25f);
    const float quiet = Peak(device->Render(Frames(0.2f)));
    EXPECT_GT(loud, 0.2f);
    EXPECT_NEAR(quiet / loud, 0.25f, 0.05f);
}

TEST_F(AlAudioDeviceTest, TwoOneShotsOfOneFrameBothSound) {
    const ClipRef low = Sine("low", 330, 0.3f);
    const ClipRef high = Sine("high", 495, 0.3f);
    device->PlayOneShot(7, low, 1, 1, {});
    const float alone = Energy(device->Render(Frames(0.1f)));
    device->StopSource(7);
    device->PlayOneShot(7, low, 1, 1, {});
    device->PlayOneShot(7, high, 1, 1, {});
    EXPECT_EQ(device->PlayingVoices(), 2);
    EXPECT_GT(Energy(device->Render(Frames(0.1f))), 1.6f * alone);
}

TEST_F(AlAudioDeviceTest, AClipThatDoesNotLoopFallsSilentAndTheLoopPlaysOn) {
    device->StartSource(1, Sine("once", 440, 0.1f), false, 1);
    device->StartSource(2, Sine("loop", 220, 0.1f), true, 1);
    device->Render(Frames(0.3f));
    EXPECT_EQ(device->PlayingVoices(), 1);
    device->StopSource(2);
    EXPECT_EQ(Peak(device->Render(Frames(0.05f))), 0);
}

TEST_F(AlAudioDeviceTest, ResumeGoesOnFromThePauseAndStartBeginsAgain) {
    device->StartSource(1, Ramp(1), false, 1);
    const float beforePause = LevelAfter(0.4f);
    device->PauseSource(1);
    EXPECT_EQ(Peak(device->Render(Frames(0.1f))), 0);
    device->ResumeSource(1);
    EXPECT_NEAR(LevelAfter(0.01f), beforePause, 0.05f);
    device->StartSource(1, Ramp(1), false, 1);
    EXPECT_LT(LevelAfter(0.01f), 0.05f);
}

TEST_F(AlAudioDeviceTest, StoppingASourceSilencesItsOneShotsOnly) {
    device->PlayOneShot(1, Sine("mine", 440, 1), 1, 1, {});
    device->PlayOneShot(2, Sine("other", 660, 1), 1, 1, {});
    device->StopSource(1);
    EXPECT_EQ(device->PlayingVoices(), 1);
    device->StopSource(2);
    EXPECT_EQ(Peak(device->Render(Frames(0.05f))), 0);
}

TEST_F(AlAudioDeviceTest, MoreOneShotsThanVoicesTakeTheOldestAndTheNewestPlays) {
    std::vector<ClipRef> tones;
    for (size_t i = 0; i < AlAudioDevice::kOneShotVoices + 4; ++i) {
        tones.push_back(Sine("tone", 440 + 10 * static_cast<float>(i), 1));
        device->PlayOneShot(1, tones.back(), 0.05f, 1, {});
    }
    EXPECT_EQ(device->PlayingVoices(), static_cast<int>(AlAudioDevice::kOneShotVoices));
    EXPECT_GT(Peak(device->Render(Frames(0.05f))), 0);
}

TEST_F(AlAudioDeviceTest, OneClipSoundsOnItsOwnFewVoicesAndItsOldestGivesWay) {
    const ClipRef hit = Sine("hit", 440, 1);
    const ClipRef other = Sine("other", 660, 1);
    device->PlayOneShot(1, other, 0.05f, 1, {});
    for (size_t i = 0; i < AlAudioDevice::kVoicesPerClip + 3; ++i) {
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
    EXPECT_EQ(Peak(device->Render(Frames(0.05f))), 0);
}
