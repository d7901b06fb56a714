/*
 * Checks how finger movement becomes the commands Up, Down, Left, Right and Stop. A scene holds a
 * TouchInput whose recipient is a CommandLog, and tests feed touches to the engine's input, step a
 * frame and compare what the log received. The offset from the press point decides: more than 10
 * units gives a direction by the larger axis, an equal diagonal repeats the previous command, and
 * lifting within 10 units gives Stop. The previous command is kept in Cmd from one touch to the
 * next, so the order of gestures matters.
 */
#include "input/TouchInput.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {
using Commands = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;
constexpr Vec2 kPress{400, 300};

// Stands in for the cutter: keeps every command sent to it by name.
class CommandLog : public Component {
public:
    CommandLog() {
        RegisterMessage("AcceptMoveCmd", [this](const std::string& cmd) { received.push_back(cmd); });
    }

    Commands received;
};
}  // namespace

class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("T", [this](Scene& scene) {
            GameObject& cutter = scene.CreateObject("cutter");
            log = &cutter.AddComponent<CommandLog>();
            swipes = &scene.CreateObject("swipes").AddComponent<TouchInput>();
            swipes->recipient = &cutter;
        });
        ASSERT_TRUE(engine.StartScene("T"));
    }

    // One frame; the commands the cutter received in it.
    Commands Frame() {
        log->received.clear();
        engine.Step(kFrame);
        return log->received;
    }

    // Finger down at kPress, moved by `offset`, lifted there: everything sent over the three frames.
    void Swipe(Vec2 offset) {
        engine.input.BeginTouch(0, kPress);
        engine.Step(kFrame);
        engine.input.MoveTouch(0, kPress + offset);
        engine.Step(kFrame);
        engine.input.EndTouch(0, kPress + offset);
        engine.Step(kFrame);
    }

    // A full swipe is logged twice, once in the frame it moves and once in the frame it lifts; a
    // tap is logged once, as Stop.
    Commands SwipeAndLog(Vec2 offset) {
        log->received.clear();
        Swipe(offset);
        return log->received;
    }

    Engine engine;
    CommandLog* log = nullptr;
    TouchInput* swipes = nullptr;
};

// The lifting point is separate from the moving one because each frame is judged by its own
// offset: a swipe held at 30 to the right but lifted at (2, -1) sends Right while held and then
// Stop.
struct Gesture {
    const char* name;
    Vec2 move;  // offsets from the press point
    Vec2 lift;
    Commands held;  // in the frame it moves and again in a frame it is held still
    Commands lifted;
};

// Named in test listings by the gesture, not by its bytes.
void PrintTo(const Gesture& g, std::ostream* os) {
    *os << g.name;
}

class TouchGestureTest : public TouchInputTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(TouchGestureTest, SendsWhileHeldAndInTheFrameItLifts) {
    const Gesture& g = GetParam();
    engine.input.BeginTouch(0, kPress);
    EXPECT_EQ(Frame(), Commands{}) << "going down";
    engine.input.MoveTouch(0, kPress + g.move);
    EXPECT_EQ(Frame(), g.held) << "moving";
    EXPECT_EQ(Frame(), g.held) << "held still";
    engine.input.EndTouch(0, kPress + g.lift);
    EXPECT_EQ(Frame(), g.lifted) << "lifting";
    EXPECT_EQ(Frame(), Commands{}) << "after lifting";
}

// The limit applies to the straight-line distance. (6, 8) is exactly 10 long and sends nothing,
// not even Stop on lifting, while (9, 5) is about 10.3 long and sends Right although neither axis
// passes 10. A diagonal before any swipe repeats the command's initial empty value.
INSTANTIATE_TEST_SUITE_P(
    Swipes, TouchGestureTest,
    ::testing::Values(
        Gesture{"ExactlyTenRight", {10, 0}, {10, 0}, {}, {}},
        Gesture{"ExactlyTenAtAnAngle", {6, 8}, {-8, 6}, {}, {}},
        Gesture{"ElevenRight", {11, 0}, {11, 0}, {"Right"}, {"Right"}},
        Gesture{"ElevenLeft", {-11, 0}, {-11, 0}, {"Left"}, {"Left"}},
        Gesture{"ElevenUp", {0, 11}, {0, 11}, {"Up"}, {"Up"}},
        Gesture{"ElevenDown", {0, -11}, {0, -11}, {"Down"}, {"Down"}},
        Gesture{"FortyRightTenUp", {40, 10}, {40, 10}, {"Right"}, {"Right"}},
        Gesture{"FortyUpTenLeft", {-10, 40}, {-10, 40}, {"Up"}, {"Up"}},
        Gesture{"ShortOnEachAxisLongOverall", {9, 5}, {9, 5}, {"Right"}, {"Right"}},
        Gesture{"Tap", {0, 0}, {0, 0}, {}, {"Stop"}},
        Gesture{"WobbleWithinTen", {3, 4}, {-4, 3}, {}, {"Stop"}},
        Gesture{"SwipedBackBeforeLifting", {30, 0}, {2, -1}, {"Right"}, {"Stop"}},
        Gesture{"FlickInTheLiftingFrame", {0, 0}, {0, -30}, {}, {"Down"}},
        Gesture{"DiagonalBeforeAnySwipe", {20, 20}, {-20, -20}, {""}, {""}}),
    [](const ::testing::TestParamInfo<Gesture>& test) { return std::string(test.param.name); });

// Every diagonal here must echo the swipe before it: Up stays Up, a tap changes the remembered
// command to Stop, and the next diagonal then sends Stop even though the finger moved far.
TEST_F(TouchInputTest, DiagonalRepeatsThePreviousCommandAcrossTouches) {
    const std::vector<std::pair<Vec2, Commands>> steps{
        {{0, 30}, {"Up", "Up"}},
        {{-25, 25}, {"Up", "Up"}},
        {{0, 0}, {"Stop"}},
        {{25, -25}, {"Stop", "Stop"}},
        {{-25, 0}, {"Left", "Left"}},
        {{25, 25}, {"Left", "Left"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(SwipeAndLog(steps[i].first), steps[i].second) << "swipe " << i;
    }
}

TEST_F(TouchInputTest, SecondFingerMovesTheSharedPressPoint) {
    engine.input.BeginTouch(1, {100, 100});
    EXPECT_EQ(Frame(), Commands{});
    // The first finger is listed first, so it is judged before the second one moves the press point.
    engine.input.MoveTouch(1, {100, 140});
    engine.input.BeginTouch(2, {100, 300});
    EXPECT_EQ(Frame(), Commands{"Up"});
    // The second finger moved the press point to y = 300, so the first finger, still at 140, now
    // counts as 160 below it. The second finger rests on the point and sends nothing until it
    // lifts, which adds Stop.
    EXPECT_EQ(Frame(), Commands{"Down"});
    engine.input.EndTouch(2, {100, 300});
    EXPECT_EQ(Frame(), (Commands{"Down", "Stop"}));
}

// A quick click begins and ends within one frame: it is a tap wherever the last swipe went down.
TEST_F(TouchInputTest, OneFrameGesturesAreMeasuredFromWhereTheyWentDown) {
    EXPECT_EQ(SwipeAndLog({40, 0}), (Commands{"Right", "Right"}));
    // The click lies far to the right of kPress. Measured from the last swipe's press point it
    // would read as Right; measured from its own, it moved only 3 units and is a tap.
    engine.input.BeginTouch(5, kPress + Vec2{200, -120});
    engine.input.EndTouch(5, kPress + Vec2{203, -120});
    EXPECT_EQ(Frame(), Commands{"Stop"}) << "tap";
    engine.input.BeginTouch(6, kPress);
    engine.input.MoveTouch(6, kPress + Vec2{0, 40});
    EXPECT_EQ(Frame(), Commands{"Up"}) << "down and away in one frame";
    engine.input.EndTouch(6, kPress + Vec2{0, 40});
    EXPECT_EQ(Frame(), Commands{"Up"}) << "lifting";
    engine.input.BeginTouch(7, kPress);
    engine.input.MoveTouch(7, kPress + Vec2{-40, 0});
    engine.input.EndTouch(7, kPress + Vec2{-40, 0});
    // The move and the lift are each reported, so the flick sends as many commands as a swipe
    // spread over several frames.
    EXPECT_EQ(Frame(), (Commands{"Left", "Left"})) << "a whole flick in one frame";
}

TEST_F(TouchInputTest, UnsetRecipientReceivesNothingButTheCommandIsStillDecided) {
    swipes->recipient = {};
    Swipe({0, -40});
    EXPECT_TRUE(log->received.empty());
    EXPECT_EQ(swipes->Cmd, "Down");
}

TEST_F(TouchInputTest, DestroyedRecipientIsSkipped) {
    Scene& scene = *engine.ActiveScene();
    scene.Destroy(*scene.Find("cutter"));
    // The log was part of the destroyed object, so the pointer is cleared and the test uses Swipe,
    // which does not touch it. The step that follows completes the removal before the swipe
    // begins.
    log = nullptr;
    engine.Step(kFrame);
    ASSERT_EQ(scene.Find("cutter"), nullptr);
    Swipe({-40, 0});
    EXPECT_EQ(swipes->Cmd, "Left");
}
