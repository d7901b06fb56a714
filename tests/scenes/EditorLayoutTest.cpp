/*
 * Starts the real level editor scene at a given window size and checks where its parts end up and
 * how it answers taps, touches and the wheel. Open prepares the engine, hands a board to
 * EditorSession and steps a few frames; the tests then read the EditorView for the board's place
 * and UiLayout for the widgets' rectangles. Input is queued on the engine and takes effect only
 * when Step runs a frame. EditorSession is shared by all tests and outlives each engine, so
 * TearDown puts a blank board back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/EditorSession.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/UiBox.h"
#include "platform/UiLayout.h"
#include "scenes/GameScenes.h"
#include "support/ComponentOf.h"
#include "support/VerdictPanelScene.h"
#include "ui/EditorScreen.h"

// The editor laid out on windows of every shape: the board in the clear and as big as the bars let it be,
// the bot's verdict within a thumb's reach on a phone, and the zoom about what the player points at.
namespace {
class EditorLayoutTest : public testing::Test {
protected:
    // Window size, assets, preferences and the edited board are all in place before the scene
    // starts. A test may call this once per window; each call starts the scene again, so
    // references taken from the scene before should not be kept.
    void Open(Vec2 window) {
        engine.input.SetWindowSize(window);
        engine.assets = Assets(VELNA_SOURCE_ASSETS);
        engine.prefs.SetInt("ShowHelp", 1);
        GameScenes::RegisterAll(engine);
        EditorSession::Edit(VerdictPanelScene::QuickBoard(), "");
        ASSERT_TRUE(engine.StartScene("LevelEditor"));
        Step(3);
    }
    void TearDown() override { EditorSession::Edit(EditorBoard(), ""); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 60);
            // Closes the input frame after the engine has seen it, so that a press queued before
            // Step counts for one frame only.
            engine.input.EndFrame();
        }
    }
    GameObject& Named(const std::string& name) const {
        GameObject* object = engine.ActiveScene()->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    const EditorScreen& Screen() const { return ComponentOf<EditorScreen>(Named("LevelEditor")); }
    // A tap on the button's middle, where nothing else takes it.
    void Tap(const std::string& name) {
        // No touch is sent: the hit test proves that the button is what a finger would reach, and
        // then its click is called directly. A button covered by something else fails here, and
        // the message names what covers it.
        const Button& button = ComponentOf<Button>(Named(name));
        const Vec2 window = engine.input.WindowSize();
        const ScreenRect r = UiLayout::Place(button, window);
        const Widget* under = UiLayout::PressableAt(*engine.ActiveScene(), r.min + r.size * 0.5f, window);
        ASSERT_EQ(under, &button) << name << " is under " << (under ? under->Object().name : "nothing");
        ComponentOf<Button>(Named(name)).Click();
        Step(1);
    }
    // Sets the key down and up within one frame, as a wheel's notch comes.
    void Notch(const char* key) {
        engine.input.PressKey(key);
        engine.input.ReleaseKey(key);
        Step(1);
    }

    Engine engine;
};

// Rectangles overlap only if they cross by more than the slack on both axes. A right edge at
// 100.005 against a left edge at 100 is rounding, not an overlap.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    constexpr float kSlack = 0.01f;
    return a.min.x + kSlack < b.min.x + b.size.x && b.min.x + kSlack < a.min.x + a.size.x &&
           a.min.y + kSlack < b.min.y + b.size.y && b.min.y + kSlack < a.min.y + a.size.y;
}

TEST_F(EditorLayoutTest, TheBoardIsClearOfEveryBarAndAsHighAsTheyLeaveIt) {
    struct Shape {
        Vec2 window;
        float leastHeight;  // the whole board's share of the window's height
    };
    // The share is a lower bound: at 1280x720 the board must be at least 0.7 * 720 = 504 pixels
    // high, while at 640x360, where the bars take most of the height, 36 are enough.
    for (const Shape shape : {Shape{{1280, 720}, 0.7f}, Shape{{1024, 768}, 0.65f}, Shape{{2520, 1080}, 0.7f},
                              Shape{{844, 390}, 0.55f}, Shape{{390, 844}, 0.3f}, Shape{{360, 740}, 0.3f},
                              Shape{{768, 1024}, 0.4f}, Shape{{360, 640}, 0.2f}, Shape{{640, 360}, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << shape.window.x << "x" << shape.window.y);
        Open(shape.window);
        const EditorView view = Screen().View();
        const ScreenRect free = view.Free();
        const Vec2 low = view.PixelOf({0, 0});
        const Vec2 high = view.PixelOf({EditorBoard::kWidth, EditorBoard::kHeight});
        const ScreenRect board{low, high - low};  // the whole board, in its free part
        EXPECT_GE(board.min.x, free.min.x - 0.01f);
        EXPECT_GE(board.min.y, free.min.y - 0.01f);
        EXPECT_LE(high.x, free.min.x + free.size.x + 0.01f);
        EXPECT_LE(high.y, free.min.y + free.size.y + 0.01f);
        EXPECT_GE(board.size.y, shape.leastHeight * shape.window.y);
        for (const auto& object : engine.ActiveScene()->Objects()) {
            // An inactive object gives a null face, the casts below then give null as well, and
            // the object is passed over.
            const Widget* face = object->IsActive() ? object->GetComponent<Widget>() : nullptr;
            const auto* text = dynamic_cast<const Text*>(face);
            // Only what can be seen or pressed has to keep out of the free part; a text with
            // nothing in it may lie across it.
            const bool seen = dynamic_cast<const Image*>(face) || dynamic_cast<const Button*>(face) ||
                              (text && !text->text.empty());
            if (seen) {
                EXPECT_FALSE(Overlap(free, UiLayout::Place(*face, shape.window))) << object->name;
            }
        }
    }
}

TEST_F(EditorLayoutTest, APhoneStartsTheBotTestAndSeesTheVerdict) {
    for (const Vec2 window : {Vec2{390, 844}, Vec2{360, 740}, Vec2{768, 1024}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        Open(window);
        VerdictService::Report report;
        report.games.resize(VerdictService::kGames);
        report.wins = 4;
        report.word = VerdictService::Word::TooEasy;
        // The report has to be served after Open, since it goes to the active scene, and before
        // the start button is tapped, which asks for it.
        VerdictPanelScene::Serve(*engine.ActiveScene(), report);
        EXPECT_FALSE(Named("EditorVerdict").IsActive());
        Tap("EditorVerdictButton");
        ASSERT_TRUE(Named("VerdictCard").IsActive()) << "the card has room for a thumb";
        Tap("VerdictStart");
        // Tap has already run one frame; the status is read after a second.
        Step(1);
        EXPECT_EQ(ComponentOf<Text>(Named("VerdictStatus")).text, "Won 4 of 5");
        // The report's word picks which verdict object is shown, so one of the others is checked
        // to be hidden.
        EXPECT_TRUE(Named("VerdictTooEasy").IsActive());
        EXPECT_FALSE(Named("VerdictFair").IsActive());
        Tap("EditorVerdictCloseButton");
        EXPECT_FALSE(Named("EditorVerdict").IsActive());
    }
}

TEST_F(EditorLayoutTest, WhileTheVerdictIsUpTheBoardTakesNoEdits) {
    Open({390, 844});
    Tap("EditorVerdictButton");
    // A copy, not a reference, so that an edit to the session's board would show in the comparison
    // at the end.
    const EditorBoard before = EditorSession::Editor().Board();
    const ScreenRect free = Screen().View().Free();
    const Vec2 middle = free.min + free.size * 0.5f;
    engine.input.BeginTouch(0, middle);
    Step(1);
    engine.input.EndTouch(0, middle);
    // The finger's release above is still queued, so it and this key are handled in the frame that
    // Notch steps.
    Notch("c");
    EXPECT_EQ(EditorSession::Editor().Board(), before);
}

// Climbs the parent chain from the object itself, so the root counts as under itself. Reaching an
// object without a parent means the root is not above it.
bool Under(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->transform.parent.Get()) {
        if (o == &root) {
            return true;
        }
    }
    return false;
}

// The leave question and the verdict are drawn over the toolbar and the footer and take the taps there.
TEST_F(EditorLayoutTest, ACardLiesOverTheBars) {
    Open({390, 844});
    for (const char* card : {"EditorConfirm", "EditorVerdict"}) {
        // Switched on directly and not through its button, as only the drawing order matters here.
        Named(card).SetActive(true);
        Step(1);
        std::vector<const Widget*> over;
        std::vector<const Widget*> bars;
        for (const auto& object : engine.ActiveScene()->Objects()) {
            const Widget* face = object->IsActive() ? object->GetComponent<Widget>() : nullptr;
            if (!face || dynamic_cast<const UiBox*>(face)) {
                continue;  // a box draws nothing
            }
            if (Under(*object, Named(card))) {
                over.push_back(face);
            } else if ((Under(*object, Named("EditorToolbar")) || Under(*object, Named("EditorFooter")))) {
                bars.push_back(face);
            }
        }
        // Without a face on the card the loops below would compare nothing and pass.
        ASSERT_FALSE(over.empty());
        for (const Widget* top : over) {
            for (const Widget* bar : bars) {
                // Every face of the card must beat every face of the bars; an equal layer is not
                // enough.
                EXPECT_GT(top->layer, bar->layer) << top->Object().name << " under " << bar->Object().name;
            }
        }
        Named(card).SetActive(false);
    }
}

// The board point under the pointer, or under the fingers' midpoint, stays there as the view zooms.
TEST_F(EditorLayoutTest, TheWheelZoomsAboutThePointerAndAPinchAboutTheFingers) {
    Open({1280, 720});
    for (int notch = 0; notch < 3; ++notch) {  // in, until the view is narrower than the board
        Notch("wheelup");
    }
    const Vec2 spot{24, 16};  // near enough the middle that the view need not stop at the board's edge
    const Vec2 pointer = Screen().View().PixelOf(spot);
    engine.input.PointAt(pointer);
    const float zoom = Screen().View().Zoom();
    Notch("wheelup");
    // Checked first, because a wheel that did nothing would also leave the point in place.
    EXPECT_GT(Screen().View().Zoom(), zoom);
    EXPECT_NEAR(Screen().View().BoardPoint(pointer).x, spot.x, 0.01f);
    EXPECT_NEAR(Screen().View().BoardPoint(pointer).y, spot.y, 0.01f);

    // Four cells away from the pointer, which still rests on the spot above, so a pinch that
    // zoomed about the pointer would move this point.
    const Vec2 mid = Screen().View().PixelOf({20, 16});
    const Vec2 under = Screen().View().BoardPoint(mid);
    // The fingers go down 80 pixels apart and a frame passes before they move, which gives the
    // pinch a starting distance. They then spread to 120, each by 20 pixels, so their midpoint
    // stays at mid.
    engine.input.BeginTouch(1, mid + Vec2{-40, 0});
    engine.input.BeginTouch(2, mid + Vec2{40, 0});
    Step(1);
    engine.input.MoveTouch(1, mid + Vec2{-60, 0});
    engine.input.MoveTouch(2, mid + Vec2{60, 0});
    Step(1);
    EXPECT_NEAR(Screen().View().BoardPoint(mid).x, under.x, 0.01f);
    EXPECT_NEAR(Screen().View().BoardPoint(mid).y, under.y, 0.01f);
}

TEST_F(EditorLayoutTest, TheWheelOverTheToolbarZoomsAboutTheViewsMiddle) {
    Open({1280, 720});
    const Vec2 centre = Screen().View().Centre();
    // Far from the middle of the window, so a zoom about the pointer would shift the view's centre
    // and fail the checks below.
    engine.input.PointAt({20, 700});  // over the tools
    Notch("wheelup");
    EXPECT_GT(Screen().View().Zoom(), 1);
    EXPECT_NEAR(Screen().View().Centre().x, centre.x, 0.01f);
    EXPECT_NEAR(Screen().View().Centre().y, centre.y, 0.01f);
}
}  // namespace
