/*
 * Checks the replay script language from text to commands and back. Parse reads lines from a
 * stream and gives either the commands in frame order or nothing, with an error that names the
 * line; Format turns a command into the line it would be read from; ExpandSwipes replaces a swipe
 * by the touches it stands for. Scripts are fed in as strings through ParseText, so no test here
 * touches a file or depends on another.
 */
#include "app/SimScript.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
using Kind = SimCommand::Kind;

std::optional<std::vector<SimCommand>> ParseText(const std::string& text, std::string* error) {
    std::istringstream in(text);
    return SimScript::Parse(in, error);
}
}  // namespace

TEST(SimScript, ParsesEveryCommand) {
    std::string error;
    // Fourteen lines give twelve commands, since the comment and the blank line give none. They
    // are already in frame order, so c[i] follows the script.
    const auto commands = ParseText(
        "# a replay\n"
        "\n"
        "0 key down up\n"
        "3 key up escape   # trailing comment\n"
        "5 touch begin 2 100.5 -20\n"
        "6 touch move 2 110 20\n"
        "7 touch end 2 120 20\n"
        "8 swipe 10 10 200 10 4\n"
        "9 swipe 1 2 3 4\n"
        "10 cmd Up\n"
        "11 click PauseButton\n"
        "12 reward\n"
        "13 snapshot\n"
        "14 dt 0.25\n",
        &error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 12u);
    const auto& c = *commands;
    EXPECT_EQ(c[0].kind, Kind::KeyDown);
    EXPECT_EQ(c[0].text, "up");
    // Line numbers include the skipped lines: comment, blank, then this command.
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, Kind::KeyUp);
    EXPECT_EQ(c[1].text, "escape");
    EXPECT_EQ(c[2].kind, Kind::TouchBegin);
    EXPECT_EQ(c[2].touchId, 2);
    EXPECT_FLOAT_EQ(c[2].x0, 100.5f);
    EXPECT_FLOAT_EQ(c[2].y0, -20);
    EXPECT_EQ(c[3].kind, Kind::TouchMove);
    EXPECT_EQ(c[4].kind, Kind::TouchEnd);
    EXPECT_EQ(c[5].kind, Kind::Swipe);
    EXPECT_EQ(c[5].frames, 4);
    EXPECT_FLOAT_EQ(c[5].x1, 200);
    // This swipe gives no frame count and gets 5.
    EXPECT_EQ(c[6].frames, 5);
    EXPECT_EQ(c[7].kind, Kind::Cmd);
    EXPECT_EQ(c[7].text, "Up");
    EXPECT_EQ(c[8].kind, Kind::Click);
    EXPECT_EQ(c[8].text, "PauseButton");
    EXPECT_EQ(c[9].kind, Kind::Reward);
    EXPECT_EQ(c[10].kind, Kind::Snapshot);
    EXPECT_EQ(c[10].frame, 13);
    EXPECT_EQ(c[11].kind, Kind::Dt);
    EXPECT_FLOAT_EQ(c[11].seconds, 0.25f);
}

TEST(SimScript, EveryFormattedLineParsesBackToTheSameCommand) {
    // Frame times and positions that a decimal rounding would change in the last bit.
    const std::string text =
        "0 dt 0.016666668\n"
        "0 key down up\n"
        "1 key up wheeldown\n"
        "2 touch begin 3 0.1 -719.99994\n"
        "2 touch move 3 1e-07 3.4028235e+38\n"
        "2 touch end 1004 640 360\n"
        "3 swipe 1 2 3.3 4 9\n"
        "4 cmd Left\n"
        "5 click PauseButton\n"
        "6 reward\n"
        "7 snapshot\n"
        "8 dt 0.2500001\n"
        "9 key down pause\n"
        "9 focus out\n"
        "10 focus in\n"
        "11 text Four rooms \xC3\xA9\n"
        "12 key down backspace\n"
        "13 pointer 640.5 -3\n";
    std::string error;
    const auto commands = ParseText(text, &error);
    ASSERT_TRUE(commands) << error;
    std::string formatted;
    for (const SimCommand& command : *commands) {
        formatted += SimScript::Format(command) + "\n";
    }
    // The texts can be equal only because the script is already written the way Format writes:
    // numbers in that form, swipes with their frame count, frames ascending.
    EXPECT_EQ(formatted, text);
    const auto again = ParseText(formatted, &error);
    ASSERT_TRUE(again) << error;
    // Compared without a tolerance: 0.016666668 has to read back as the very float nearest to
    // 1/60, and the large one as the greatest finite float.
    EXPECT_EQ((*again)[0].seconds, 1.0f / 60.0f);
    EXPECT_EQ((*again)[4].y0, 3.4028235e+38f);
}

// Left is written before Up but comes after it, as frame 20 is later than 5; Up stays ahead of
// Down. An unstable sort could swap commands of one frame, such as a key's down and up.
TEST(SimScript, OrdersByFrameKeepingLineOrderWithinAFrame) {
    std::string error;
    const auto c = ParseText("20 cmd Left\n5 cmd Up\n20 cmd Stop\n5 cmd Down\n", &error);
    ASSERT_TRUE(c) << error;
    std::vector<std::string> texts;
    for (const auto& command : *c) {
        texts.push_back(std::to_string(command.frame) + command.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"5Up", "5Down", "20Left", "20Stop"}));
}

TEST(SimScript, ReportsTheLineAndTheReason) {
    // Pairs a script with the start of its error; several expected texts stop early because only
    // the prefix is compared. The bytes 0x01 and 0xff are quoted as printable escapes. Frame
    // 9223372036854775807 is the largest signed 64-bit value, so a swipe starting there would need
    // later frames that do not fit.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"12 jump", "script:1: unknown command \"jump\""},
        {"# ok\n\n3 key sideways up", "script:3: key takes \"down\" or \"up\""},
        {"1 key down space", "script:1: unknown key \"space\""},
        {"1 key down", "script:1: expected \"F key down|up NAME\""},
        {"-1 cmd Up", "script:1: \"-1\" is not a frame number"},
        {"x cmd Up", "script:1: \"x\" is not a frame number"},
        {"\x01\xff cmd Up", "script:1: \"\\x01\\xff\" is not a frame number"},
        {"1.5 cmd Up", "script:1: \"1.5\" is not a frame number"},
        {"7", "script:1: a command must follow the frame number"},
        {"1 touch begin one 3 4", "script:1: \"one\" is not an integer"},
        {"1 touch press 1 3 4", "script:1: touch takes"},
        {"1 touch begin 1 3", "script:1: expected \"F touch"},
        {"1 swipe 0 0 10 nan", "script:1: \"nan\" is not a number"},
        {"1 swipe 0 0 10 10 0", "script:1: a swipe lasts at least 1 frame"},
        {"1 swipe 0 0 10 10 2147483647", "script:1: a swipe lasts at most 3600 frames"},
        {"9223372036854775807 swipe 0 0 1 1", "script:1: frame 9223372036854775807 is past the last frame"},
        {"1 swipe 0 0 10", "script:1: expected \"F swipe"},
        {"1 cmd", "script:1: expected \"F cmd TEXT\""},
        {"1 cmd Up now", "script:1: expected \"F cmd TEXT\""},
        {"1 reward please", "script:1: expected \"F reward\""},
        {"1 snapshot 2", "script:1: expected \"F snapshot\""},
        {"4 dt", "script:1: expected \"F dt SECONDS\""},
        {"4 dt fast", "script:1: \"fast\" is not a number"},
        {"4 dt inf", "script:1: \"inf\" is not a number"},
        {"4 dt nan", "script:1: \"nan\" is not a number"},
        {"4 dt 0", "script:1: a frame time lies in (0, 1] seconds, not 0"},
        {"4 dt -0.01", "script:1: a frame time lies in (0, 1] seconds"},
        {"4 dt 1.5", "script:1: a frame time lies in (0, 1] seconds"},
        {"5 focus", "script:1: expected \"F focus out|in\""},
        {"5 focus lost", "script:1: focus takes \"out\" or \"in\", not \"lost\""},
        {"5 focus out now", "script:1: expected \"F focus out|in\""},
        {"6 text", "script:1: expected \"F text WORDS\""},
        {"6 text   # nothing but a comment", "script:1: expected \"F text WORDS\""},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseText(text, &error)) << text;
        EXPECT_EQ(error.rfind(expected, 0), 0u) << text << " -> " << error;
    }
}

TEST(SimScript, BoundsTheInputEventsAScriptQueues) {
    const long perSwipe = 3600 + 2;  // begin, a move per frame, end
    // With a bound of 1000000 this is 277 full-length swipes, or 997754 events; the second loop
    // adds 2246 rewards, one event each, to land exactly on the bound.
    const long swipes = SimScript::kMaxQueuedInput / perSwipe;
    std::string script;
    for (long i = 0; i < swipes; ++i) {
        script += "0 swipe 0 0 100 0 3600\n";
    }
    for (long i = swipes * perSwipe; i < SimScript::kMaxQueuedInput; ++i) {
        script += "1 reward\n";
    }
    std::string error;
    ASSERT_TRUE(ParseText(script, &error)) << "exactly at the bound: " << error;
    const long lines = swipes + SimScript::kMaxQueuedInput - swipes * perSwipe;
    EXPECT_FALSE(ParseText(script + "\n# one more\n9 swipe 0 0 1 1\n", &error));
    EXPECT_EQ(error, "script:" + std::to_string(lines + 3) +
                         ": the script queues more than 1000000 input events (a swipe counts one per frame)");
}

TEST(SimScript, SwipeIsATouchThatBeginsMovesAndEnds) {
    SimCommand swipe;
    swipe.kind = Kind::Swipe;
    swipe.line = 4;
    swipe.frame = 10;
    swipe.x0 = 0;
    swipe.y0 = 100;
    swipe.x1 = 40;
    swipe.y1 = 100;
    swipe.frames = 4;
    // Four frames give six touches: the begin at frame 10, moves at 11 to 14 and the end at 15.
    // Each move covers a quarter of the way, 40 / 4 = 10.
    const auto touches = SimScript::ExpandSwipes({swipe});
    ASSERT_EQ(touches.size(), 6u);
    EXPECT_EQ(touches.front().kind, Kind::TouchBegin);
    EXPECT_EQ(touches.front().frame, 10);
    EXPECT_FLOAT_EQ(touches.front().x0, 0);
    for (int k = 1; k <= 4; ++k) {
        const SimCommand& touch = touches[static_cast<std::size_t>(k)];
        EXPECT_EQ(touch.kind, Kind::TouchMove);
        EXPECT_EQ(touch.frame, 10 + k);
        EXPECT_FLOAT_EQ(touch.x0, 10.0f * static_cast<float>(k));
        // One id throughout, so the touches read as one finger.
        EXPECT_EQ(touch.touchId, touches.front().touchId);
    }
    EXPECT_EQ(touches.back().kind, Kind::TouchEnd);
    // The end has a frame of its own after the last move, at the same place.
    EXPECT_EQ(touches.back().frame, 15);
    EXPECT_FLOAT_EQ(touches.back().x0, 40);
}
