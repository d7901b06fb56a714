/*
 * Checks that a press on a widget reaches every listener of that widget's handler once, and nobody
 * else's. The scene has two buttons: play with two counting listeners, and help with none. Presses
 * are reported to the engine's input and raised during the next step, so tests press first and
 * then step; OnPointerDown is the exception and raises immediately.
 */
#include "input/PressHandler.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Widget.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

class PressHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("T", [this](Scene& scene) {
            play = &AddButton(scene, "play");
            help = &AddButton(scene, "help");
        });
        ASSERT_TRUE(engine.StartScene("T"));
        // Listeners can be added only after StartScene, because play is filled in when the scene
        // is built. Two are used so that a handler calling just the first would be noticed.
        play->OnPress.AddListener([this] { ++firstCalls; });
        play->OnPress.AddListener([this] { ++secondCalls; });
    }

    static PressHandler& AddButton(Scene& scene, const std::string& name) {
        GameObject& object = scene.CreateObject(name);
        object.AddComponent<Widget>();
        return object.AddComponent<PressHandler>();
    }

    void Press(const PressHandler& widget) { engine.input.PressWidget(&widget.Object()); }

    Engine engine;
    PressHandler* play = nullptr;
    PressHandler* help = nullptr;
    int firstCalls = 0;
    int secondCalls = 0;
};

TEST_F(PressHandlerTest, EachPressCallsEveryListenerOnce) {
    Press(*play);
    engine.Step(kFrame);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);

    engine.Step(kFrame);
    EXPECT_EQ(firstCalls, 1) << "a press lasts one frame";

    Press(*play);
    engine.Step(kFrame);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 2);
}

TEST_F(PressHandlerTest, PressOnAnotherWidgetCallsNone) {
    Press(*help);  // it has no listeners at all
    engine.Step(kFrame);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 0);
}

// Reports for the same widget within a frame merge into one press, so an action cannot fire twice
// from it.
TEST_F(PressHandlerTest, SamePressReportedTwiceInAFrameRaisesOnce) {
    Press(*play);
    Press(*play);
    engine.Step(kFrame);
    EXPECT_EQ(firstCalls, 1);
}

TEST_F(PressHandlerTest, HiddenWidgetIgnoresPresses) {
    play->Object().SetActive(false);
    Press(*play);
    engine.Step(kFrame);
    EXPECT_EQ(firstCalls, 0);
}

TEST_F(PressHandlerTest, PointerDownFromTheBackendRaisesAtOnce) {
    play->OnPointerDown();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
}
