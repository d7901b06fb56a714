/*
 * Feeds hand-built SDL events through SdlInput::Handle and checks what the engine's input state, a
 * button and a slider make of them. The fixture starts a fresh scene for each test, and its
 * helpers turn a few arguments into a full event. Results gather in engine.input until EndFrame
 * closes the frame, so a test ends the frame wherever it must tell a new press, release or touch
 * from an older one. The static mappings from keys, pad buttons and stick positions to key names
 * are checked directly, and one test takes recorded input through a file and back through the
 * script parser.
 */
#include "backend/desktop/SdlInput.h"

#include "app/ScriptRecorder.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {
// SDL counts y from the top and the engine from the bottom, so an event at y lands at 720 - y: 50
// becomes 670. Both size arguments of Handle get this same value, so pixel distances carry over
// one to one.
const Vec2 kWindow{1280, 720};

class SdlInputTest : public ::testing::Test {
protected:
    // The builder has run by the time StartScene returns, and only then is slider set. A failed
    // ASSERT here is fatal, and GoogleTest then skips the test body, which would otherwise use a
    // null slider.
    void SetUp() override {
        engine.RegisterScene("Panel", [this](Scene& scene) {
            Button& button = scene.CreateObject("PlayButton").AddComponent<Button>();
            button.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}};  // 590..690 x 340..380
            button.onClick.push_back([this] { ++clicks; });
            slider = &scene.CreateObject("VolumeSlider").AddComponent<Slider>();
            slider->rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {200, 20}};  // 540..740 x 150..170
        });
        ASSERT_TRUE(engine.StartScene("Panel"));
    }
    // Takes y as SDL gives it, from the top. SDL_Event is a union whose motion and button members
    // are laid out differently, so the position must go into the member that matches the type.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            // Says the left button is held on every move, even after a release. The slider test's
            // last move therefore shows that the button-up event ends a drag, not a change in this
            // mask.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
        }
        input.Handle(e, engine, kWindow, kWindow);
    }
    // Modifiers belong to the single event, so a release can carry a different set from its press.
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false, Uint16 modifiers = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = modifiers;
        e.key.repeat = repeat;
        input.Handle(e, engine, kWindow, kWindow);
    }
    void Axis(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        input.Handle(e, engine, kWindow, kWindow);
    }

    Engine engine;
    SdlInput input;
    int clicks = 0;
    // Points at a component that the scene in engine owns; the fixture must not delete it.
    Slider* slider = nullptr;
};
}  // namespace

TEST_F(SdlInputTest, TheMouseIsTouchZeroInPixelsWithYUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    ASSERT_EQ(engine.input.Touches().size(), 1u);
    EXPECT_EQ(engine.input.Touches()[0].fingerId, 0);
    EXPECT_EQ(engine.input.Touches()[0].phase, Touch::Phase::Began);
    EXPECT_EQ(engine.input.Touches()[0].position, (Vec2{100, 670}));
    // Drops the Began touch, so that index 0 below is the move.
    engine.input.EndFrame();
    Mouse(SDL_MOUSEMOTION, 300, 50);
    EXPECT_EQ(engine.input.Touches()[0].phase, Touch::Phase::Moved);
    EXPECT_EQ(engine.input.Touches()[0].position, (Vec2{300, 670}));
    Mouse(SDL_MOUSEBUTTONUP, 300, 50);  // in the same frame: the move, then the lift
    ASSERT_EQ(engine.input.Touches().size(), 2u);
    EXPECT_EQ(engine.input.Touches()[1].phase, Touch::Phase::Ended);
    EXPECT_EQ(engine.input.Touches()[1].position, (Vec2{300, 670}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(SdlInputTest, APressAndReleaseOnAButtonClicksItInsteadOfTouching) {
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    EXPECT_TRUE(engine.input.Touches().empty());
    ASSERT_EQ(engine.input.PressedWidgets().size(), 1u);
    EXPECT_EQ(engine.input.PressedWidgets()[0]->name, "PlayButton");
    // The release need not hit the point of the press: y 365 is 355 from the bottom, still inside
    // 340..380.
    Mouse(SDL_MOUSEBUTTONUP, 650, 365);
    EXPECT_EQ(clicks, 1);
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    Mouse(SDL_MOUSEBUTTONUP, 900, 100);  // dragged off: no click
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine.input.Touches().empty());
}

// A press on a button is held back while the pointer stays close. The wobble of 5 pixels each way
// sends nothing; the 60-pixel move sends two touches at once, Began at the press point and then
// one at 720 - 300 = 420, so the game gets the whole drag. From then on the button has lost the
// press.
TEST_F(SdlInputTest, APressOnAButtonThatTravelsBecomesADragFromWhereItWentDown) {
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    Mouse(SDL_MOUSEMOTION, 645, 365);  // a wobble: still a press
    EXPECT_TRUE(engine.input.Touches().empty());
    Mouse(SDL_MOUSEMOTION, 640, 300);
    ASSERT_EQ(engine.input.Touches().size(), 2u);
    EXPECT_EQ(engine.input.Touches()[0].phase, Touch::Phase::Began);
    EXPECT_EQ(engine.input.Touches()[0].position, (Vec2{640, 360}));
    EXPECT_EQ(engine.input.Touches()[1].position, (Vec2{640, 420}));
    Mouse(SDL_MOUSEBUTTONUP, 640, 360);  // back over the button: the drag ends, nothing is clicked
    EXPECT_EQ(engine.input.Touches().back().phase, Touch::Phase::Ended);
    EXPECT_EQ(clicks, 0);
}

// The knob's centre follows the pointer along the track, from where the press went down to its release.
TEST_F(SdlInputTest, APressOnASliderSetsItThereAndDraggingMovesIt) {
    // The knob's centre travels from 550 to 730, 10 pixels short of either end of the 540..740
    // slider, so 180 pixels cover 0..1: 640 gives 90 / 180 = 0.5 and 595 gives 45 / 180 = 0.25.
    const int y = 720 - 160;             // the slider's middle, counted from the top
    Mouse(SDL_MOUSEBUTTONDOWN, 550, y);  // the knob's centre at the left end: 0
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    EXPECT_TRUE(engine.input.HasNews());  // the player's input, which keeps the demo away
    Mouse(SDL_MOUSEMOTION, 640, y);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    Mouse(SDL_MOUSEMOTION, 900, y + 100);  // off the slider it still drags, held at the end
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    // The release position counts too: the value goes from 1 to 0.25 with no move in between.
    Mouse(SDL_MOUSEBUTTONUP, 595, y);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    Mouse(SDL_MOUSEMOTION, 700, y);  // released: moving no longer drags
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SdlInputTest, ArrowsWasdEscapePauseAndMenuKeysBecomeKeyNames) {
    // An empty name marks a key without a mapping.
    const std::pair<SDL_Keycode, const char*> cases[] = {
        {SDLK_UP, "up"},          {SDLK_w, "up"},           {SDLK_DOWN, "down"},      {SDLK_s, "down"},
        {SDLK_LEFT, "left"},      {SDLK_a, "left"},         {SDLK_RIGHT, "right"},    {SDLK_d, "right"},
        {SDLK_ESCAPE, "escape"},  {SDLK_p, "pause"},        {SDLK_RETURN, "enter"},   {SDLK_SPACE, "enter"},
        {SDLK_TAB, "tab"},        {SDLK_PAGEUP, "pageup"},  {SDLK_PAGEDOWN, "pagedown"}, {SDLK_F11, ""},
        // The editor's tools by their letter or digit; a letter no tool takes stays the game's.
        {SDLK_b, "b"},            {SDLK_z, "z"},            {SDLK_1, "1"},            {SDLK_q, ""},
        {SDLK_2, ""},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(SdlInput::KeyName(key), name) << key;
    }
    Key(SDL_KEYDOWN, SDLK_a);
    EXPECT_TRUE(engine.input.GetKeyDown("left"));
    // GetKeyDown holds for the frame of the press only, so the frame must end before the repeat
    // can show that it adds no press.
    engine.input.EndFrame();
    Key(SDL_KEYDOWN, SDLK_a, true);  // auto-repeat is no new press
    EXPECT_FALSE(engine.input.GetKeyDown("left"));
    Key(SDL_KEYUP, SDLK_a);
    EXPECT_TRUE(engine.input.GetKeyUp("left"));
}

// Shift-Tab and the left shoulder step back through a screen's controls, Tab and the right one on.
TEST_F(SdlInputTest, ShiftTabAndTheShouldersStepThroughControlsAndTabGoesUpAsItWentDown) {
    EXPECT_EQ(SdlInput::KeyName(SDLK_TAB, KMOD_LSHIFT), "backtab");
    EXPECT_EQ(SdlInput::KeyName(SDLK_TAB, KMOD_NONE), "tab");
    EXPECT_EQ(SdlInput::ButtonName(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "backtab");
    EXPECT_EQ(SdlInput::ButtonName(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "tab");
    Key(SDL_KEYDOWN, SDLK_TAB, false, KMOD_LSHIFT);
    EXPECT_TRUE(engine.input.GetKeyDown("backtab"));
    engine.input.EndFrame();
    // By its own modifiers this release would be named tab, which would leave backtab held. It has
    // to end the name that the press began.
    Key(SDL_KEYUP, SDLK_TAB);  // Shift let go first
    EXPECT_TRUE(engine.input.GetKeyUp("backtab"));
    EXPECT_FALSE(engine.input.GetKey("backtab"));
}

TEST_F(SdlInputTest, TheLeftStickPressesOneDirectionOutsideItsDeadZone) {
    // Stick positions run from -32768 to 32767 with positive y pointing down. About a quarter of
    // the way, 8000, gives no direction on either axis. With both axes far out the larger one
    // wins: (20000, 25000) is down, not right and not both.
    const std::tuple<int, int, const char*> cases[] = {
        {0, 0, ""},           {8000, -8000, ""},      {30000, 2000, "right"}, {-30000, 0, "left"},
        {1000, -30000, "up"}, {-2000, 30000, "down"}, {20000, 25000, "down"},
    };
    for (const auto& [x, y, name] : cases) {
        EXPECT_EQ(SdlInput::StickDirection(x, y), name) << x << "," << y;
    }
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_TRUE(engine.input.GetKeyDown("right"));
    engine.input.EndFrame();
    // A stick rarely rests at exactly 0, so any position inside the dead zone has to release the
    // key.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 500);
    EXPECT_TRUE(engine.input.GetKeyUp("right"));
    EXPECT_EQ(SdlInput::ButtonName(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "left");
    EXPECT_EQ(SdlInput::ButtonName(SDL_CONTROLLER_BUTTON_START), "pause");
    EXPECT_EQ(SdlInput::ButtonName(SDL_CONTROLLER_BUTTON_A), "enter");
    EXPECT_EQ(SdlInput::ButtonName(SDL_CONTROLLER_BUTTON_B), "escape");
}

// A wheel has no release event of its own, so one notch must supply both halves of a key press. In
// SDL a negative y turns the wheel towards the player.
TEST_F(SdlInputTest, AWheelNotchIsAKeyDownAndUpInOneFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    input.Handle(e, engine, kWindow, kWindow);
    EXPECT_TRUE(engine.input.GetKeyDown("wheeldown"));
    EXPECT_TRUE(engine.input.GetKeyUp("wheeldown"));
    EXPECT_FALSE(engine.input.GetKeyDown("wheelup"));
    // No motion event came first, so the wheel event alone must make the pointer known.
    EXPECT_TRUE(engine.input.Pointer()) << "the editor zooms about the pointer";
}

// SDL gives finger positions as fractions of the window from its top left: 0.5 * 1280 = 640 and (1
// - 0.25) * 720 = 540. The device's own id, 77, becomes 1, the first number after the mouse's 0.
TEST_F(SdlInputTest, FingersAreTouchesFromOneUpInPixels) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    input.Handle(e, engine, kWindow, kWindow);
    ASSERT_EQ(engine.input.Touches().size(), 1u);
    EXPECT_EQ(engine.input.Touches()[0].fingerId, 1);
    EXPECT_EQ(engine.input.Touches()[0].position, (Vec2{640, 540}));
}

// While a text field takes typing a letter or a space is text only: it moves nothing and presses nothing.
TEST_F(SdlInputTest, WhileAFieldTakesTypingPrintableKeysAreTextAndEditingKeysRepeat) {
    engine.input.SetTextEntry(true);
    // Without text entry these keys mean left, up, enter and pause. HasNews is checked after both
    // halves of each press, so a release that slipped through alone would show as well.
    for (const SDL_Keycode key : {SDLK_a, SDLK_w, SDLK_SPACE, SDLK_p}) {
        Key(SDL_KEYDOWN, key);
        Key(SDL_KEYUP, key);
    }
    EXPECT_FALSE(engine.input.HasNews());
    // The same event is sent twice, with and without text entry, so only that setting can explain
    // the different results.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "aÃ©");
    input.Handle(typed, engine, kWindow, kWindow);
    EXPECT_EQ(engine.input.TypedText(), "aÃ©");
    Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    // Ends the frame of the first press, so the key down seen below can come only from the repeat.
    // Outside text entry a repeat is ignored, as the arrow key test shows.
    engine.input.EndFrame();
    Key(SDL_KEYDOWN, SDLK_BACKSPACE, true);  // held: the system's repeat takes back one more
    EXPECT_TRUE(engine.input.GetKeyDown("backspace"));
    Key(SDL_KEYDOWN, SDLK_RETURN);
    EXPECT_TRUE(engine.input.GetKeyDown("enter"));

    engine.input.SetTextEntry(false);
    // The text typed above has to be gone after these two calls, or the check for an empty string
    // would fail.
    engine.input.EndFrame();
    input.Handle(typed, engine, kWindow, kWindow);  // text with no field to take it
    EXPECT_EQ(engine.input.TypedText(), "");
    Key(SDL_KEYDOWN, SDLK_a);
    EXPECT_TRUE(engine.input.GetKeyDown("left"));
}

TEST_F(SdlInputTest, ARecordingHoldsEveryKeyTouchAndClickAsAReplayWillApplyThem) {
    const TempDirectory dir;
    const auto path = dir.Path() / "run.txt";
    std::ostringstream err;
    const auto recorder = ScriptRecorder::Open(path, err);
    ASSERT_TRUE(recorder) << err.str();
    // The input gets a plain pointer while the recorder stays owned by this test. The recorder is
    // destroyed before the fixture's input is, so RecordTo(nullptr) below must take the pointer
    // back first.
    input.RecordTo(recorder.get());
    Key(SDL_KEYDOWN, SDLK_a);
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);  // a click on the button: its name, not its touches
    Mouse(SDL_MOUSEBUTTONUP, 650, 365);
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);  // pressed on the button, then dragged: touches from the press
    Mouse(SDL_MOUSEMOTION, 640, 300);
    Mouse(SDL_MOUSEBUTTONUP, 640, 300);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);  // nowhere near it: a plain touch
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    recorder->EndFrame(0.02f);
    input.RecordTo(nullptr);
    Key(SDL_KEYUP, SDLK_a);  // after the recording stopped
    recorder->EndFrame(0.02f);

    std::string text;
    // The recorder is still open here, so the lines of an ended frame must already have reached
    // the file.
    ASSERT_TRUE(TextFile::Read(path, &text));
    std::istringstream in(text);
    std::string error;
    // Parsing the file and formatting it again also proves that the script reader accepts what was
    // recorded.
    const auto commands = SimScript::Parse(in, &error);
    ASSERT_TRUE(commands) << error;
    std::vector<std::string> lines;
    for (const SimCommand& command : *commands) {
        lines.push_back(SimScript::Format(command));
    }
    // Each line starts with its frame number. The dt reaches the recorder last, through EndFrame,
    // yet heads its frame. The second "key down left" is the stick's, written although the A key
    // is still held. Frame 1 has nothing but its dt, as the key went up after recording stopped.
    EXPECT_EQ(lines, (std::vector<std::string>{"0 dt 0.02", "0 key down left", "0 click PlayButton",
                                               "0 touch begin 0 640 360", "0 touch move 0 640 420",
                                               "0 touch end 0 640 420", "0 touch begin 0 100 670",
                                               "0 key down left", "1 dt 0.02"}));
    EXPECT_EQ(clicks, 1);
}

TEST(SdlInputEvents, ThePlayerAtAnyDeviceIsInputButWindowNewsAndADriftingStickAreNot) {
    struct Case {
        Uint32 type;
        // Read for axis motion rows only.
        Sint16 axis;
        bool input;
    };
    const Case cases[] = {
        {SDL_KEYDOWN, 0, true},
        {SDL_KEYUP, 0, true},
        {SDL_MOUSEMOTION, 0, true},
        {SDL_MOUSEBUTTONDOWN, 0, true},
        {SDL_MOUSEWHEEL, 0, true},
        {SDL_FINGERDOWN, 0, true},
        {SDL_FINGERMOTION, 0, true},
        {SDL_CONTROLLERBUTTONDOWN, 0, true},
        {SDL_CONTROLLERAXISMOTION, 30000, true},
        {SDL_CONTROLLERAXISMOTION, -30000, true},
        {SDL_CONTROLLERAXISMOTION, 900, false},
        {SDL_WINDOWEVENT, 0, false},
        {SDL_CONTROLLERDEVICEADDED, 0, false},
        {SDL_QUIT, 0, false},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        // The event structs share the union's memory, so the axis value is written for axis rows
        // alone and the others keep zeros behind their type. A push of 30000 either way is input;
        // a drift of 900 is not.
        if (c.type == SDL_CONTROLLERAXISMOTION) {
            e.caxis.value = c.axis;
        }
        EXPECT_EQ(SdlInput::IsPlayerInput(e), c.input) << c.type << " " << c.axis;
    }
}
