/*
 * Runs the same layout checks over a table of screens crossed with a table of window shapes. For
 * each pair the fixture starts a scene in an engine of its own, lets it run, brings the screen up
 * through the row's function and lets it settle. The tests then gather the active widgets, ask
 * UiLayout for their rectangles in that window and compare these with the window, with one another
 * and with the least sizes. A second suite takes only the rows that name a strip and checks what
 * the strip covers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "backend/gl/TextAtlas.h"
#include "backend/gl/TextLayout.h"
#include "editor/EditorSession.h"
#include "editor/LevelStore.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/TempDirectory.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/UiLayout.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelSelectScene.h"
#include "services/AdmobManager.h"
#include "services/NotificationExample.h"
#include "services/OfflineAdSdk.h"
#include "support/GameFont.h"
#include "support/VerdictPanelScene.h"
#include "ui/LevelManager.h"
#include "ui/MyLevelsPanel.h"

// Every screen and panel laid out on windows of every shape, from the smallest phone up: its controls
// inside the window, apart and big enough for a thumb, its texts inside their boxes and big enough to read.
namespace {
// A window to lay out in. The last row of Shapes() shows what the ratio does: 1170 x 2532 at 3 is
// 390 x 844 in CSS pixels, the size of NarrowPhone, so both must pass the same limits.
struct Shape {
    const char* name;
    Vec2 window;
    float pixelRatio = 1;  // window pixels per CSS pixel
};

// At a pixel ratio of 3 this asks for 132 window pixels.
constexpr float kThumbPixels = 44;     // CSS pixels of a control's smaller side
constexpr float kReadablePixels = 12;  // CSS pixels of a text's size

// One row of the table. Rows are filled by position, so a new field belongs at the end with a
// default, or the rows have to change with it. A row that sets `beside` must set `root` and
// `liesOver` too, because the strip test looks up all three.
struct Screen {
    const char* name;
    int level;                         // 0: level select
    std::function<void(Scene&)> show;  // brings the screen or panel up; none: the scene as it starts
    const char* root;                  // the panel's root, whose widgets are checked; none: all shown
    // A strip shown beside the screen rather than over it: its face covers none of the screen's controls
    // and texts but those under the object it names, which it takes the presses and the keys from.
    const char* beside = nullptr;
    const char* liesOver = nullptr;
    const char* scene = nullptr;  // none: level select or the board of `level`
};

// The result of Find is used unchecked, so the name must exist in the scene the row starts.
void Activate(Scene& scene, const char* name) {
    scene.Find(name)->SetActive(true);
}

// Picks the reminder with the longest text by its count of bytes; the title just comes along with
// it. The list must not be empty, since the iterator is dereferenced without a check.
void ShowReminder(Scene& scene) {
    const auto& reminders = NotificationExample::Reminders();
    const auto longest =
        std::max_element(reminders.begin(), reminders.end(),
                         [](const auto& a, const auto& b) { return a.text.size() < b.text.size(); });
    scene.Find("ReminderTitle")->GetComponent<Text>()->text = longest->title;
    scene.Find("ReminderText")->GetComponent<Text>()->text = longest->text;
    Activate(scene, "ReminderBanner");
}

// The verdict with its longest texts: the word and numbers of the most digits.
void ShowLongestReport(Scene& scene) {
    VerdictService::Report report;
    report.games.resize(VerdictService::kGames);
    report.wins = 5;
    report.meanWinTime = 599.9f;
    report.meanLivesUsed = 3;
    report.meanStars = 3;
    report.word = VerdictService::Word::TooHard;
    VerdictPanelScene::ShowReport(scene, report);
}

// The offer of a shared level with the longest line it can say.
void ShowSharedLevel(Scene& scene) {
    scene.Find("SharedLevelMessage")->GetComponent<Text>()->text =
        "Kept in My levels as \u201cShared level 99\u201d.";
    Activate(scene, "SharedLevel");
}

// A data folder holding more levels than any window's page, or none.
std::filesystem::path StoredLevels(int count) {
    // One folder for each count, kept until the process ends, so the levels are written once and
    // shared by the shapes that follow. Whatever a screen does to its folder would be seen by
    // later cases with the same count.
    static std::map<int, std::unique_ptr<TempDirectory>> folders;
    auto& folder = folders[count];
    if (!folder) {
        folder = std::make_unique<TempDirectory>();
        const LevelStore store(folder->Path());
        std::string error;
        for (int i = 1; i <= count; ++i) {
            store.Save("Winter corridor " + std::to_string(i), EditorBoard(), &error);
        }
    }
    return folder->Path();
}

// The data folder is chosen before the page opens, so that the page has these levels to list. The
// reference returned belongs to the scene and must not outlive it.
MyLevelsPanel& ShowMyLevels(Scene& scene, int count) {
    EditorSession::UseDataFolder(StoredLevels(count), StoreAccess::ReadWrite);
    MyLevelsPanel::OpenIn(scene);
    return *scene.Find(MyLevelsPanel::kObjectName)->GetComponent<MyLevelsPanel>();
}

// Three levels are stored so that there is one to rename. StartRename comes first, as the field is
// then opened on a name with a slash in it.
void AskForAName(Scene& scene) {
    MyLevelsPanel& page = ShowMyLevels(scene, 3);
    page.StartRename();
    page.naming.field->Open("Sn/ail");
    page.AcceptName();  // refused: the reason shows under the field
}

// Built on the first call, so the order in which the suites below are registered does not matter.
const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes{{"FourThree", {1024, 768}},
                                           {"SixteenNine", {1280, 720}},
                                           {"TwentyOneNine", {2520, 1080}},
                                           {"Portrait", {720, 1280}},
                                           {"PortraitTablet", {768, 1024}},
                                           {"NarrowPhone", {390, 844}},
                                           {"SmallPhone", {360, 640}},
                                           {"SmallPhoneLandscape", {640, 360}},
                                           {"PhoneLandscape", {844, 390}},
                                           {"NarrowPhoneAtThreePixelsPerPoint", {1170, 2532}, 3}};
    return shapes;
}

// The rows are checked only by what they show: a row with a root is held to the widgets under it,
// a row without one to all active widgets of the scene. Each name must differ, since it becomes
// part of a test name.
const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens{
        {"LevelSelect", 0, {}, nullptr},
        {"LevelSelectOverTheDemo", 0, [](Scene& s) { LevelSelectScene::ShowDemoBehind(s, true); }, nullptr},
        {"Options", 0, [](Scene& s) { Activate(s, "Options"); }, "Options"},
        {"OptionsHelp", 0,
         [](Scene& s) {
             // Both panels are active here, but the row's root limits the checks to what lies
             // under OptionsHelp.
             Activate(s, "Options");
             Activate(s, "OptionsHelp");
         },
         "OptionsHelp"},
        {"Scores", 0, [](Scene& s) { Activate(s, "Scores"); }, "Scores"},
        {"MyLevels", 0, [](Scene& s) { ShowMyLevels(s, 30); }, "MyLevels"},
        {"MyLevelsEmpty", 0, [](Scene& s) { ShowMyLevels(s, 0); }, "MyLevels"},
        {"MyLevelsName", 0, AskForAName, "MyLevelsName"},
        {"MyLevelsAsk", 0, [](Scene& s) { ShowMyLevels(s, 3).AskDelete(); }, "MyLevelsAsk"},
        {"Reminder", 0, ShowReminder, "ReminderBanner", "ReminderPlate", "Levels"},
        {"SharedLevel", 0, ShowSharedLevel, "SharedLevel"},
        {"Advertisement", 0, [](Scene& s) { AdmobManager::Find(s)->ShowRewardedAd(); }, "AdCover"},
        {"BoardHud", 1, {}, "Hud"},
        {"Pause", 1, [](Scene& s) { Activate(s, "PausePanel"); }, "PausePanel"},
        {"Help", 1, [](Scene& s) { Activate(s, "HelpPanel"); }, "HelpPanel"},
        {"GameOver", 1, [](Scene& s) { Activate(s, "GameOverPanel"); }, "GameOverPanel"},
        {"LevelComplete", 1,
         [](Scene& s) {
             // The rate button is switched on as well, because an inactive control would be left
             // out of the checks and the panel would be tested with one button fewer.
             Activate(s, "LevelCompletePanel");
             Activate(s, "RateButton");
         },
         "LevelCompletePanel"},
        {"GameComplete", 1, [](Scene& s) { Activate(s, "GameCompletePanel"); }, "GameCompletePanel"},
        {"Verdict", 1, [](Scene& s) { VerdictPanelScene::Serve(s, {}); }, "VerdictPanel", nullptr, nullptr,
         VerdictPanelScene::kName},
        {"VerdictReport", 1, ShowLongestReport, "VerdictPanel", nullptr, nullptr, VerdictPanelScene::kName},
        {"Editor", 0, {}, nullptr, nullptr, nullptr, "LevelEditor"},
        {"EditorLeaveQuestion", 0, [](Scene& s) { Activate(s, "EditorConfirm"); }, "EditorConfirm", nullptr,
         nullptr, "LevelEditor"},
        {"EditorVerdict", 0, [](Scene& s) { Activate(s, "EditorVerdict"); }, "EditorVerdict", nullptr, nullptr,
         "LevelEditor"},
        {"EditorVerdictReport", 0,
         [](Scene& s) {
             // Puts the same longest report as VerdictReport under the editor's own root, which
             // may leave it different room.
             Activate(s, "EditorVerdict");
             ShowLongestReport(s);
         },
         "EditorVerdict", nullptr, nullptr, "LevelEditor"}};
    return screens;
}

// Touching the edge counts as inside, with a little room for float rounding: in a window 1280 wide
// a right edge at 1280.005 passes and one at 1280.02 fails.
bool Inside(const ScreenRect& r, const ScreenRect& box) {
    constexpr float kSlack = 0.01f;
    return r.min.x >= box.min.x - kSlack && r.min.y >= box.min.y - kSlack &&
           r.min.x + r.size.x <= box.min.x + box.size.x + kSlack &&
           r.min.y + r.size.y <= box.min.y + box.size.y + kSlack;
}

// Faces that only touch do not overlap.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    // The faces must cross by more than this on both axes. With a from 0 to 100, a neighbour
    // starting at 99.995 is still apart, while one starting at 99.9 overlaps if their heights meet
    // too.
    constexpr float kSlack = 0.01f;
    return a.min.x + kSlack < b.min.x + b.size.x && b.min.x + kSlack < a.min.x + a.size.x &&
           a.min.y + kSlack < b.min.y + b.size.y && b.min.y + kSlack < a.min.y + a.size.y;
}

// GoogleTest finds this by the argument's type and prints the name with a failure, in place of the
// bytes of the struct.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.window.x << " x " << shape.window.y;
}

// GoogleTest makes a new fixture for each case, so the engine and its scene start afresh. What is
// static, namely the font, the pixel ratio and the current level, outlives a case and is set or
// put back by the functions below.
class ScreenReflowTest : public testing::TestWithParam<std::tuple<Screen, Shape>> {
protected:
    // Loaded once for a suite and not for each case. StripReflowTest inherits this and loads the
    // font again for its own run.
    static void SetUpTestSuite() { GameFont::Load(); }
    static void TearDownTestSuite() { GameFont::Unload(); }

    void SetUp() override {
        const Screen& screen = std::get<0>(GetParam());
        const Shape& shape = std::get<1>(GetParam());
        // The ratio, the window and the services are in place before the scene starts, so the
        // first frame is already laid out for this shape.
        UiLayout::SetPixelRatio(shape.pixelRatio);
        engine.input.SetWindowSize(shape.window);
        engine.assets = Assets(VELNA_SOURCE_ASSETS);
        engine.SetAds(std::make_unique<OfflineAdSdk>(1, true, 0.0));
        engine.prefs.SetInt("ShowHelp", 1);
        GameScenes::RegisterAll(engine);
        VerdictPanelScene::Register(engine, VerdictPanelScene::QuickBoard);
        // A static value that would otherwise carry over from the case before. Rows at level 0 get
        // 1 here, while FirstScene below still sees their 0.
        LevelManager::CurrentLevel = std::max(screen.level, 1);
        // A scene named by the row wins over its level. A failed assertion in SetUp also keeps the
        // test body from running, so no test works on a missing scene.
        ASSERT_TRUE(engine.StartScene(screen.scene ? screen.scene : GameScenes::FirstScene(screen.level)));
        Step(120);  // the ads have loaded
        // False for the rows with {}, whose scene is checked as it starts.
        if (screen.show) {
            screen.show(Active());
        }
        Step(30);  // a panel's pop settles
    }

    // The ratio is shared by the process; left at 3 it would change the layout of whatever test
    // comes next.
    void TearDown() override { UiLayout::SetPixelRatio(1); }

    // Frames are 1/60 s long, so the 120 in SetUp are 2 s and the 30 after the panel is shown are
    // half a second.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 60);
            engine.input.EndFrame();
        }
    }
    ::Scene& Active() const { return *engine.ActiveScene(); }

    // The shown widgets of the screen: under its root, or all of them.
    std::vector<const Widget*> Shown() const {
        const char* rootName = std::get<0>(GetParam()).root;
        const GameObject* root = rootName ? Active().Find(rootName) : nullptr;
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. If the root
        // is missing the failure is noted and the search goes on over the whole scene.
        EXPECT_TRUE(!rootName || (root && root->IsActive())) << rootName << " is not shown";
        std::vector<const Widget*> widgets;
        for (const auto& object : Active().Objects()) {
            if (!object->IsActive() || (root && !Under(*object, *root))) {
                continue;
            }
            for (const auto& component : object->Components()) {
                // The pointers are borrowed from the scene's objects and hold only while the scene
                // keeps them, so the tests do not step the engine between gathering and measuring.
                if (const auto* widget = dynamic_cast<const Widget*>(component.get())) {
                    widgets.push_back(widget);
                }
            }
        }
        return widgets;
    }
    // Walks up the parents until it meets the root or runs out. An object counts as under itself,
    // so widgets on the root are checked too.
    static bool Under(const GameObject& object, const GameObject& root) {
        for (const GameObject* o = &object; o; o = o->transform.parent.Get()) {
            if (o == &root) {
                return true;
            }
        }
        return false;
    }
    // What a finger can press on the screen; a whole plate that takes a tap besides its own button is
    // meant to lie under that button.
    std::vector<const Widget*> Controls() const {
        std::vector<const Widget*> controls;
        for (const Widget* widget : Shown()) {
            const auto* button = dynamic_cast<const Button*>(widget);
            // A button that is disabled or cannot take the focus is left out, and with it the
            // demands on size and spacing. Toggles and sliders count whatever their state.
            if ((button && button->interactable && button->focusable) ||
                dynamic_cast<const Toggle*>(widget) || dynamic_cast<const Slider*>(widget)) {
                controls.push_back(widget);
            }
        }
        return controls;
    }

    Engine engine;
};

TEST_P(ScreenReflowTest, EveryControlIsInsideTheWindowAndApartAndEveryTextInsideItsBox) {
    const Vec2 window = std::get<1>(GetParam()).window;
    const ScreenRect all{{0, 0}, window};
    const std::vector<const Widget*> controls = Controls();
    EXPECT_FALSE(controls.empty());  // the screen's own controls were found
    for (size_t i = 0; i < controls.size(); ++i) {
        const ScreenRect a = UiLayout::Place(*controls[i], window);
        EXPECT_TRUE(Inside(a, all)) << controls[i]->Object().name;
        // Starting after i compares each pair once and no control with itself.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(Overlap(a, UiLayout::Place(*controls[j], window)))
                << controls[i]->Object().name << " and " << controls[j]->Object().name;
        }
    }
    for (const Widget* widget : Shown()) {
        const auto* label = dynamic_cast<const Text*>(widget);
        // An empty label draws nothing, so its box may lie anywhere.
        if (!label || label->text.empty()) {
            continue;
        }
        const UiPlacement placed = UiLayout::Resolve(*label, window);
        EXPECT_TRUE(Inside(placed.rect, all)) << label->Object().name;
        // As the renderer draws it: a box lower than two lines holds one, centred.
        TextAtlas& atlas =
            GameFont::Atlas(std::max(6, static_cast<int>(std::lround(label->fontSize * placed.scale))));
        // Laid out with the atlas of the size in window pixels: a font size of 20 at a scale of
        // 0.5 is measured at 10. The floor of 6 applies to the measuring only.
        const TextLayout layout = TextLayout::Build(atlas, label->text, placed.rect.size.x, label->align);
        // Whole lines that fit the height, but at least one: a box 50 high takes two lines of 20,
        // and a box 15 high still takes one.
        const int lines = std::max(1, static_cast<int>(placed.rect.size.y / atlas.LineHeight()));
        EXPECT_LE(layout.Width(), placed.rect.size.x) << label->Object().name << ": " << label->text;
        EXPECT_LE(layout.LineCount(), lines) << label->Object().name << ": " << label->text;
    }
}

TEST_P(ScreenReflowTest, EveryControlTakesAThumbAndEveryTextIsReadable) {
    const Shape& shape = std::get<1>(GetParam());
    for (const Widget* control : Controls()) {
        const ScreenRect r = UiLayout::Place(*control, shape.window);
        // The smaller side decides, so a wide but flat button fails. At a ratio of 3 a side of 132
        // window pixels gives 44 and just passes.
        EXPECT_GE(std::min(r.size.x, r.size.y) / shape.pixelRatio, kThumbPixels) << control->Object().name;
    }
    for (const Widget* widget : Shown()) {
        const auto* label = dynamic_cast<const Text*>(widget);
        if (label && !label->text.empty()) {
            // The scale turns the label's own units into window pixels, and the ratio then turns
            // those into CSS pixels: 30 at a scale of 1.2 is 36, which at a ratio of 3 is 12 and
            // just passes.
            const float size = label->fontSize * UiLayout::Resolve(*label, shape.window).scale;
            EXPECT_GE(size / shape.pixelRatio, kReadablePixels)
                << label->Object().name << ": " << label->text;
        }
    }
}

// A strip beside the screen (the reminder under level select's header) leaves the screen's own controls
// and texts in the clear, however many lines the header takes.
class StripReflowTest : public ScreenReflowTest {};

TEST_P(StripReflowTest, ItCoversNoneOfTheScreensControlsAndTexts) {
    const Screen& screen = std::get<0>(GetParam());
    const Vec2 window = std::get<1>(GetParam()).window;
    // The widget named by `beside` gives the strip's face. It is measured alone, so other widgets
    // under the strip's root do not widen it.
    const ScreenRect strip = UiLayout::Place(*Active().Find(screen.beside)->GetComponent<Widget>(), window);
    const GameObject& own = *Active().Find(screen.root);
    const GameObject& under = *Active().Find(screen.liesOver);
    for (const auto& object : Active().Objects()) {
        // The strip's own widgets lie on its face by design, and those under `liesOver` are the
        // ones it may cover.
        if (!object->IsActive() || Under(*object, own) || Under(*object, under)) {
            continue;
        }
        for (const auto& component : object->Components()) {
            const auto* widget = dynamic_cast<const Widget*>(component.get());
            const auto* label = dynamic_cast<const Text*>(widget);
            // A disabled button counts here, unlike in Controls(), because it is still seen. Plain
            // plates and empty labels may lie under the strip.
            const bool seen = (label && !label->text.empty()) || dynamic_cast<const Button*>(widget) ||
                              dynamic_cast<const Toggle*>(widget);
            if (seen) {
                EXPECT_FALSE(Overlap(strip, UiLayout::Place(*widget, window))) << object->name;
            }
        }
    }
}

// A backdrop and what takes the presses under a panel cover the whole window; a band spans its width.
TEST_P(ScreenReflowTest, BackdropsCoverTheWindowAndBandsSpanIt) {
    const Vec2 window = std::get<1>(GetParam()).window;
    for (const Widget* widget : Shown()) {
        const std::string& name = widget->Object().name;
        const ScreenRect r = UiLayout::Place(*widget, window);
        // Widgets are picked by the end of their name alone, so one renamed to another ending
        // drops out of this check without a failure.
        if (name.ends_with("Backdrop") || name.ends_with("PressCatcher")) {
            // The window is the inner rectangle here and the widget the outer one, so a backdrop
            // may reach past the edges but not fall short of them.
            EXPECT_TRUE(Inside({{0, 0}, window}, r)) << name;
        } else if (name.ends_with("Band")) {
            // The inner rectangle borrows the band's own top and height, which leaves only the
            // width to be tested.
            EXPECT_TRUE(Inside({{0, r.min.y}, {window.x, r.size.y}}, r)) << name;
        }
    }
}

// Gives names such as Pause_Portrait. GoogleTest takes only letters, digits and underscores and
// refuses duplicates, which limits the names in both tables.
std::string NameOf(const testing::TestParamInfo<std::tuple<Screen, Shape>>& named) {
    return std::string(std::get<0>(named.param).name) + "_" + std::get<1>(named.param).name;
}

// 24 screens by 10 shapes make 240 cases for each test of the suite. A row added to either table
// is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(EveryShape, ScreenReflowTest,
                         testing::Combine(testing::ValuesIn(Screens()), testing::ValuesIn(Shapes())), NameOf);

// Takes the rows with a strip out of Screens(), so a strip is declared in one place. At present
// that is Reminder alone.
const std::vector<Screen>& Strips() {
    static const std::vector<Screen> strips = [] {
        std::vector<Screen> beside;
        std::copy_if(Screens().begin(), Screens().end(), std::back_inserter(beside),
                     [](const Screen& screen) { return screen.beside != nullptr; });
        return beside;
    }();
    return strips;
}

// A derived fixture needs its own instantiation. It runs only the tests written for
// StripReflowTest, as those of the base suite are not inherited.
INSTANTIATE_TEST_SUITE_P(EveryShape, StripReflowTest,
                         testing::Combine(testing::ValuesIn(Strips()), testing::ValuesIn(Shapes())), NameOf);
}  // namespace
