/*
 * Checks that a played run can be written down as a `sim` script and played again. Input goes to a
 * ScriptRecorder through Record, EndFrame closes the frame with its length, and the file is parsed
 * back with SimScript to compare it command by command. The last test joins both halves: a
 * ScriptPlayer applies a script to an engine while it hands the same input to a recorder.
 */
#include "app/PlayOptions.h"
#include "app/ScriptPlayer.h"
#include "app/ScriptRecorder.h"
#include "platform/Engine.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {
using Kind = SimCommand::Kind;

std::string ReadAll(const std::filesystem::path& path) {
    std::string text;
    TextFile::Read(path, &text);
    return text;
}

// A script that does not parse fails the test but still returns an empty list, so the caller's
// comparison runs on and shows what is missing.
std::vector<SimCommand> ParseFile(const std::filesystem::path& path) {
    std::istringstream in(ReadAll(path));
    std::string error;
    auto commands = SimScript::Parse(in, &error);
    EXPECT_TRUE(commands) << error;
    return commands.value_or(std::vector<SimCommand>{});
}

// "frame kind" of each command, for comparing whole scripts at a glance.
std::vector<std::string> Outline(const std::vector<SimCommand>& commands) {
    std::vector<std::string> outline;
    for (const SimCommand& c : commands) {
        // Format gives the command's whole line with its arguments, such as "0 key down up", so a
        // wrong coordinate shows as well as a wrong kind.
        outline.push_back(SimScript::Format(c));
    }
    return outline;
}
}  // namespace

TEST(ScriptRecorder, WritesEachFrameItsTimeThenTheInputAppliedBeforeIt) {
    const TempDirectory dir;
    const auto path = dir.Path() / "run.txt";
    {
        std::ostringstream err;
        const auto recorder = ScriptRecorder::Open(path, err);
        ASSERT_TRUE(recorder) << err.str();
        recorder->Header("--level 3 --seed 5 --size 1280x720");
        // Record names no frame: a command belongs to the frame that the next EndFrame closes.
        // That is also when the length is known, and yet the dt line stands first in the file.
        recorder->Record(SimCommand::Key(true, "up"));
        recorder->EndFrame(1.0f / 60.0f);
        recorder->EndFrame(0.25f);
        // These two belong to frame 2, which is still open, so the check below does not find them
        // in the file yet.
        recorder->Record(SimCommand::Touch(Kind::TouchBegin, 1, 640.5f, 359.25f));
        recorder->Record(SimCommand::Click("PauseButton"));
        // Flushed and counted as it goes: what a crash now would leave behind replays the frames so far.
        EXPECT_EQ(Outline(ParseFile(path)),
                  (std::vector<std::string>{"0 dt 0.016666668", "0 key down up", "1 dt 0.25"}));
        EXPECT_NE(ReadAll(path).find(" --frames 2 "), std::string::npos) << ReadAll(path);
        // A tiny length is written in exponent form, and the parser has to read "1e-06" back.
        recorder->EndFrame(1e-6f);
        EXPECT_EQ(recorder->Frames(), 3);
    }
    // Read again once the inner block has ended and the recorder is gone. By now the third
    // EndFrame has brought frame 2's dt line and its two inputs.
    EXPECT_EQ(Outline(ParseFile(path)),
              (std::vector<std::string>{"0 dt 0.016666668", "0 key down up", "1 dt 0.25", "2 dt 1e-06",
                                        "2 touch begin 1 640.5 359.25", "2 click PauseButton"}));
    const std::string text = ReadAll(path);
    // The header's command can be run as it stands: it carries the options given to Header and the
    // final frame count, 3, where it said 2 earlier.
    const std::string command = "velna-torvik sim --level 3 --seed 5 --size 1280x720 --frames 3 ";
    EXPECT_NE(text.find(command), std::string::npos) << text;
    EXPECT_NE(text.find("--script " + path.string() + "\n"), std::string::npos) << text;
}

TEST(ScriptRecorder, AFileThatCannotBeWrittenIsOneClearLine) {
    std::ostringstream err;
    EXPECT_FALSE(ScriptRecorder::Open("/nonexistent/dir/run.txt", err));
    const std::string message = err.str();
    // The expected start ends in ": ", after which a reason follows. The count below keeps it all
    // to one line.
    EXPECT_EQ(message.rfind("velna-torvik: --record: cannot write /nonexistent/dir/run.txt: ", 0), 0u)
        << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
}

TEST(ScriptRecorder, ReplayOptionsStartSimAsTheWindowStarted) {
    struct Case {
        std::vector<std::string> args;
        std::string options;
    };
    // The options come out in a fixed order whatever order they were given in: `--assets` stands
    // before `--seed` in the last case. The size is the one passed in, not one from the arguments.
    // A path with a space or an apostrophe is quoted for the shell, where '\'' closes the quote,
    // adds an apostrophe and opens it again.
    const std::vector<Case> cases{
        {{"--seed", "7"}, "--seed 7 --size 800x600"},
        {{"--level", "12", "--seed", "0"}, "--level 12 --seed 0 --size 800x600"},
        {{"--level-file", "my levels/it's.json", "--seed", "3", "--assets", "/opt/a"},
         "--level-file 'my levels/it'\\''s.json' --assets /opt/a --seed 3 --size 800x600"},
    };
    for (const auto& [args, expected] : cases) {
        std::string error;
        const auto played = PlayOptions::Parse(args, &error);
        ASSERT_TRUE(played) << error;
        EXPECT_EQ(ScriptRecorder::ReplayOptions(*played, 800, 600), expected);
    }
}

TEST(ScriptPlayer, RecordsTheInputItAppliesAndTakesFrameTimesFromDtLines) {
    std::istringstream in(
        "0 key down left\n"
        "2 dt 0.05\n"
        "2 swipe 10 10 30 10 2\n"
        "3 snapshot\n"
        "5 dt 0.02\n");
    std::string error;
    // Swipes are spread into plain touches before playing. From x 10 to 30 in 2 steps is a touch
    // at frame 2, moves to 20 and 30 at frames 3 and 4, and a lift at frame 5.
    ScriptPlayer player(SimScript::ExpandSwipes(*SimScript::Parse(in, &error)));
    const TempDirectory dir;
    std::ostringstream err;
    const auto recorder = ScriptRecorder::Open(dir.Path() / "run.txt", err);
    ASSERT_TRUE(recorder) << err.str();
    player.RecordTo(recorder.get());
    Engine engine;
    std::vector<float> times;
    for (long frame = 0; frame < 7; ++frame) {
        // ApplyFrame comes before FrameTime, because a dt line read for this frame already sets
        // this frame's length. EndFrame comes after both, so the input lands under the right frame
        // number.
        player.ApplyFrame(engine, frame);
        times.push_back(player.FrameTime(0.01f));
        recorder->EndFrame(times.back());
        engine.Step(times.back());
    }
    // 0.01 is the fallback until the first dt line. Each dt then holds until the next: 0.05 for
    // frames 2 to 4, 0.02 from frame 5.
    EXPECT_EQ(times, (std::vector<float>{0.01f, 0.01f, 0.05f, 0.05f, 0.05f, 0.02f, 0.02f}));
    EXPECT_TRUE(engine.input.GetKey("left"));
    std::vector<std::string> input;
    for (const SimCommand& c : ParseFile(dir.Path() / "run.txt")) {
        // The recorder writes a dt line of its own for each frame, so those are left out here. The
        // snapshot line is no input and is not recorded.
        if (c.kind != Kind::Dt) {
            input.push_back(SimScript::Format(c));
        }
    }
    EXPECT_EQ(input, (std::vector<std::string>{"0 key down left", "2 touch begin 1003 10 10",
                                               "3 touch move 1003 20 10", "4 touch move 1003 30 10",
                                               "5 touch end 1003 30 10"}));
}
