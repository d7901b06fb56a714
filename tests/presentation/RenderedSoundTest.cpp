// The game's own mix, rendered through OpenAL Soft's loopback device at game time and measured.
#include "app/CommandLine.h"
#include "app/ScriptPlayer.h"
#include "backend/desktop/DesktopHost.h"
#include "platform/Engine.h"
#include "platform/TempDirectory.h"
#include "services/LocalizationReader.h"
#include "support/MixMeter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kAudible = -50;  // dBFS RMS: well above the loopback's silence, well below any song

HostSound MixOnly() {
    return HostSound{{}, DesktopHost::Sound().loopback};
}

// The window as the command line starts it, stepped for `frames` frames, its mix written to `wav`.
int RunWindowFor(std::vector<std::string> args, const std::filesystem::path& wav, int frames) {
    const TempDirectory dir;
    const std::vector<std::string> common{"--prefs",     (dir.Path() / "prefs.json").string(),
                                          "--data-dir",  dir.Path().string(),
                                          "--audio-out", wav.string()};
    args.insert(args.end(), common.begin(), common.end());
    const auto window = [frames](Engine& engine, ScriptPlayer&, const PlayOptions&, std::ostream&,
                                 std::ostream&) {
        for (int f = 0; f < frames; ++f) {
            engine.Step(kFrame);
        }
        return 0;
    };
    std::ostringstream out;
    std::ostringstream err;
    const int code = CommandLine::Run(args, VELNA_EXECUTABLE, out, err, window, MixOnly());
    LocalizationReader::Shared().Reset();
    return code;
}
}  // namespace

TEST(RenderedSound, TheFirstSceneOfARunPlaysItsSongWithinItsFirstSecond) {
    const TempDirectory dir;
    const std::vector<std::vector<std::string>> starts{{}, {"--level", "1"}, {"--level", "22"}};
    for (const auto& start : starts) {
        const auto wav = dir.Path() / "first.wav";
        ASSERT_EQ(RunWindowFor(start, wav, 60), 0);
        const AudioMix mix = MixMeter::ReadWav(wav);
        ASSERT_EQ(mix.sampleRate, HostSound::kMixRate);
        EXPECT_NEAR(static_cast<double>(mix.frames.size()) / 2 / mix.sampleRate, 1.0, 0.01);
        EXPECT_GT(MixMeter::RmsDbfs(MixMeter::Slice(mix, 0, 1)), kAudible)
            << (start.empty() ? "level select" : start[1]);
    }
}
