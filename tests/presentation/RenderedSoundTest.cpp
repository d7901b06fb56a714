// The game's own mix, rendered through OpenAL Soft's loopback device at game time and measured.
#include "app/CommandLine.h"
#include "app/ScriptPlayer.h"
#include "backend/desktop/DesktopHost.h"
#include "platform/Engine.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "services/LocalizationReader.h"
#include "support/MixMeter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kAudible = -50;  // dBFS RMS: well above the loopback's silence, well below any song

// Only the loopback part of the desktop host's sound is passed on; the first member stays empty.
HostSound MixOnly() {
    return HostSound{{}, DesktopHost::Sound().loopback};
}

// The window as the command line starts it, stepped for `frames` frames, its mix written to `wav`.
int RunWindowFor(std::vector<std::string> args, const std::filesystem::path& wav, int frames) {
    // Preferences and data go to a fresh directory, so settings left by an earlier run cannot
    // change the mix. The caller chooses where the WAV goes, so it can still be read after this
    // directory's scope has ended.
    const TempDirectory dir;
    const std::vector<std::string> common{"--prefs",     (dir.Path() / "prefs.json").string(),
                                          "--data-dir",  dir.Path().string(),
                                          "--audio-out", wav.string()};
    args.insert(args.end(), common.begin(), common.end());
    // Takes the place of the window loop: it steps a fixed number of frames of equal length, so
    // the length of the mix depends on the frame count and not on the speed of the machine.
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
    // The shared reader outlives the engine of this run, so it is reset here before the next run
    // in the same process.
    LocalizationReader::Shared().Reset();
    return code;
}
}  // namespace

TEST(RenderedSound, TheFirstSceneOfARunPlaysItsSongWithinItsFirstSecond) {
    const TempDirectory dir;
    // The empty argument list starts on level select, the other two directly on a board.
    const std::vector<std::vector<std::string>> starts{{}, {"--level", "1"}, {"--level", "22"}};
    for (const auto& start : starts) {
        const auto wav = dir.Path() / "first.wav";
        ASSERT_EQ(RunWindowFor(start, wav, 60), 0);
        const AudioMix mix = MixMeter::ReadWav(wav);
        ASSERT_EQ(mix.sampleRate, HostSound::kMixRate);
        // The samples of both channels lie interleaved in one list, hence the division by 2. Sixty
        // frames of 1/60 s must come out as one second.
        EXPECT_NEAR(static_cast<double>(mix.frames.size()) / 2 / mix.sampleRate, 1.0, 0.01);
        EXPECT_GT(MixMeter::RmsDbfs(MixMeter::Slice(mix, 0, 1)), kAudible)
            << (start.empty() ? "level select" : start[1]);
    }
}

namespace {
// From level select onto level `first`, back through the pause panel, and onto level `first` + 1.
std::string TwoBoardsScript(int first) {
    // Each script line is a frame number followed by a command. For first = 3 it clicks Level3 at
    // frame 40, pauses at 190, leaves through the pause panel at 192 and clicks Level4 at 340,
    // which gives each scene time to fade in and be sampled.
    return "40 click Level" + std::to_string(first) +
           "\n190 click PauseButton\n192 click PauseLevelSelectButton\n340 click Level" +
           std::to_string(first + 1) + "\n";
}
}  // namespace

TEST(RenderedSound, EachBoardPlaysItsThemesSongAndLevelSelectTheMenuSong) {
    const TempDirectory dir;
    // LevelReached lies far above the levels 3 and 4 that the script clicks.
    ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "prefs.json", R"({"LevelReached": 90, "ShowHelp": 1})"));
    ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "script.txt", TwoBoardsScript(3)));
    SimOptions options;
    options.prefs = (dir.Path() / "prefs.json").string();
    options.script = (dir.Path() / "script.txt").string();
    // Eight seconds, which leaves 140 frames after the last click for the second board to appear
    // and play.
    options.frames = 480;
    options.snapshotEvery = 30;
    const MixMeter::Run run = MixMeter::Render(options);
    std::vector<std::string> songs;
    for (const auto& snapshot : run.snapshots) {
        const std::string scene = snapshot["scene"];
        const std::string song = snapshot["audio"]["song"].is_null() ? "" : snapshot["audio"]["song"];
        // Snapshots taken during a fade are left out, because the scene and the song may not match
        // yet. Repeats in a row count once, but a return to an earlier scene is listed again, so
        // level select appears twice.
        if (snapshot["fadingTo"].is_null() && (songs.empty() || songs.back() != scene + " " + song)) {
            songs.push_back(scene + " " + song);
        }
    }
    EXPECT_THAT(songs, ::testing::ElementsAre("LevelSelect musicMenu", "MainGame musicMeadow",
                                              "LevelSelect musicMenu", "MainGameDessert musicDesert"));
    // The crossfades leave no gap in the music.
    for (double at = 0; at + 0.25 < static_cast<double>(options.frames) / 60; at += 0.25) {
        // Measured in quarter seconds, so that a short gap is not hidden by the music around it.
        // The strict comparison ends the loop with the window from 7.5 s to 7.75 s.
        EXPECT_GT(MixMeter::RmsDbfs(MixMeter::Slice(run.mix, at, at + 0.25)), kAudible) << at << " s";
    }
}

TEST(RenderedSound, EveryCaptureSoundsOnceInTheFrameItsGroundRises) {
    SimOptions options;
    options.level = 1;
    options.bot = true;
    options.frames = 900;
    // A snapshot of every frame is needed, since a capture is recognised by comparing persent with
    // the frame before. A coarser interval could merge two captures into one rise.
    options.snapshotEvery = 1;
    const MixMeter::Run run = MixMeter::Render(options);
    int captures = 0;
    double persent = 0;
    for (const auto& snapshot : run.snapshots) {
        const auto& started = snapshot["audio"]["started"];
        const auto fills = std::count(started.begin(), started.end(), "groundFill");
        const double now = snapshot["board"]["persent"];
        // Works both ways: a rise must have exactly one fill sound, and a frame without a rise
        // must have none.
        EXPECT_EQ(fills, now > persent ? 1 : 0) << "frame " << snapshot["frame"];
        captures += now > persent;
        persent = now;
    }
    // Without this a run that captured nothing would pass, as the loop would have found no rise to
    // check.
    EXPECT_GE(captures, 2);
}

TEST(RenderedSound, ABoardWhoseClockStaysAboveTenSecondsBarelyTicks) {
    SimOptions options;
    options.level = 1;
    options.frames = 1800;  // the clock goes from 60 s to 30 s
    options.snapshotEvery = 60;
    const MixMeter::Run run = MixMeter::Render(options);
    long ticks = 0;
    for (const auto& snapshot : run.snapshots) {
        const auto& started = snapshot["audio"]["started"];
        ticks += std::count(started.begin(), started.end(), "tick");
    }
    EXPECT_LE(ticks, 2);
    // Makes sure the run stayed in the part of the clock the test is about, so that few ticks
    // cannot be put down to the wrong stretch of time.
    EXPECT_GT(run.snapshots.back()["player"]["timeLeft"].get<double>(), 10);
}

TEST(RenderedSound, LateLevelsSoundAtMostTwelveWallHitsInAnySecond) {
    for (const int level : {20, 55, 90}) {
        for (const unsigned seed : {1u, 2u}) {
            SimOptions options;
            options.level = level;
            options.seed = seed;
            options.bot = true;
            options.frames = 600;
            // Sixty frames are one second, so each snapshot's list of started sounds is held
            // against the limit for a single second.
            options.snapshotEvery = 60;
            const MixMeter::Run run = MixMeter::Render(options);
            for (const auto& snapshot : run.snapshots) {
                const auto& started = snapshot["audio"]["started"];
                EXPECT_LE(std::count(started.begin(), started.end(), "wallHit"), 12)
                    << "level " << level << " seed " << seed << " frame " << snapshot["frame"];
            }
        }
    }
}

// A minute of the built-in player on each theme, and half a minute of its song alone.
TEST(RenderedSound, EachThemeIsMixedToItsLoudnessWithHeadroom) {
    const TempDirectory dir;
    const auto musicOnly = dir.Path() / "music-only.json";
    // With the effects switched off only the song is left in the mix, so its loudness can be
    // measured by itself.
    ASSERT_TRUE(TextFile::WriteAtomically(musicOnly, R"({"SoundOn": 0, "ShowHelp": 1})"));
    for (const int level : {31, 32, 33}) {  // desert, winter, meadow
        SimOptions play;
        play.level = level;
        play.bot = true;
        // 61 seconds. The slice below drops the first one, which leaves a minute unless a panel
        // comes up earlier; the 1860 frames for the song give 30 seconds in the same way.
        play.frames = 3660;
        play.snapshotEvery = 30;
        const MixMeter::Run run = MixMeter::Render(play);
        double playEnds = MixMeter::kEnd;  // in play: until an end panel comes up
        for (const auto& snapshot : run.snapshots) {
            const auto& panels = snapshot["panels"];
            // kEnd stands for no panel seen yet. Once playEnds is set the condition no longer
            // holds, so only the first panel counts.
            if (playEnds == MixMeter::kEnd && (panels["levelComplete"] || panels["gameOver"])) {
                // Snapshots are 30 frames apart, so the panel may have opened up to half a second
                // before it was seen. One seen at 40 s ends the measured part at 39.5 s.
                playEnds = snapshot["time"].get<double>() - 0.5;
            }
        }
        // Loudness is only compared over a reasonably long stretch of play, so a bot that loses
        // early fails here and not with a misleading level.
        ASSERT_GT(playEnds, 20) << "level " << level;
        const AudioMix mix = MixMeter::Slice(run.mix, 1, playEnds);
        EXPECT_NEAR(MixMeter::IntegratedLufs(mix), -18, 3) << "level " << level;
        EXPECT_LE(MixMeter::TruePeakDbfs(mix), -1) << "level " << level;
        SimOptions music;
        music.level = level;
        music.frames = 1860;
        music.prefs = musicOnly.string();
        const AudioMix song = MixMeter::Slice(MixMeter::Render(music).mix, 1);
        EXPECT_NEAR(MixMeter::IntegratedLufs(song), -24, 3) << "level " << level;
        EXPECT_LE(MixMeter::TruePeakDbfs(song), -1) << "level " << level;
    }
}

namespace {
// The same run twice, the second with more preferences (or a script): how many dB the second's mix
// plays under the first's from `from` seconds on.
double DropDb(SimOptions run, const std::string& prefs, const std::string& morePrefs,
              const std::string& script, double from) {
    // The options come in by value and both renders use the same copy, level and seed included, so
    // that the preferences or the script account for the difference. A positive result means that
    // the second run is quieter.
    const TempDirectory dir;
    const auto file = [&dir](const std::string& name, const std::string& text) {
        const auto path = dir.Path() / name;
        EXPECT_TRUE(TextFile::WriteAtomically(path, text));
        return path.string();
    };
    run.prefs = file("plain.json", "{" + prefs + "}");
    const double plain = MixMeter::RmsDbfs(MixMeter::Slice(MixMeter::Render(run).mix, from));
    // The preferences are JSON members without braces, joined here into one object such as
    // {"SoundOn": 0, "MusicVolume": 50}. The comma is left out when there is nothing to add, since
    // a trailing one would not be valid JSON.
    run.prefs = file("changed.json", "{" + prefs + (morePrefs.empty() ? "" : ", " + morePrefs) + "}");
    // Set only after the plain run has been rendered, so the script affects the second run alone.
    if (!script.empty()) {
        run.script = file("script.txt", script);
    }
    return plain - MixMeter::RmsDbfs(MixMeter::Slice(MixMeter::Render(run).mix, from));
}

// Writes a press and a release one frame later for each key, and starts the next key four frames
// after the last, so that presses never overlap. From frame 60 the second key goes down at 64 and
// up at 65.
std::string Keys(int frame, const std::vector<std::string>& keys) {
    std::string script;
    for (const std::string& key : keys) {
        script += std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + 1) + " key up " +
                  key + "\n";
        frame += 4;
    }
    return script;
}
}  // namespace

// Half way on a volume slider is about 6 dB down: the music on level select, the effects in play, kept for
// the next run; and the music as the player moves its slider, at once.
TEST(RenderedSound, HalfWayOnAVolumeSliderPlaysItsPartOfTheMixAboutSixDecibelsDown) {
    SimOptions menu;
    menu.frames = 600;
    SimOptions play;
    play.level = 31;
    play.bot = true;
    play.frames = 1200;
    // Half the amplitude is 20 * log10(2), about 6.02 dB. Switching the effects off leaves the
    // music alone to be measured, and the next line does the reverse with the music off.
    EXPECT_NEAR(DropDb(menu, R"("SoundOn": 0)", R"("MusicVolume": 50)", "", 1), 6, 0.5);
    EXPECT_NEAR(DropDb(play, R"("MusicOn": 0, "ShowHelp": 1)", R"("EffectsVolume": 50)", "", 1), 6, 0.5);
    // Ten keys from frame 60 put the last press at frame 96, or 1.6 s. The comparison starts at 2
    // s, when the slider has reached its place.
    const std::string toHalf =
        Keys(60, {"backtab", "backtab", "enter", "down", "down", "left", "left", "left", "left", "left"});
    EXPECT_NEAR(DropDb(menu, R"("SoundOn": 0)", "", toHalf, 2), 6, 0.5);
    EXPECT_GT(DropDb(menu, R"("SoundOn": 0)", R"("MusicVolume": 0)", "", 1), 60);  // none at all
}
