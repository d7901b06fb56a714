#include "backend/gl/FrameRenderer.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelSelectScene.h"
#include "services/OfflineAdSdk.h"
#include "support/OffscreenGl.h"
#include "ui/LevelManager.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// What the renderers leave out or copy (what an opaque backdrop hides, the clear middle of a frame, a
// 3D picture or a whole frame that repeats) must not change a single pixel: each screen is drawn both
// ways and compared. An interface kept as a layer over a moving board composes in one step what is
// otherwise blended in many, so there a pixel may differ by the rounding between them.
namespace {
constexpr int kWidth = OffscreenGlSuite<testing::Test>::kWindowWidth;
constexpr int kHeight = OffscreenGlSuite<testing::Test>::kWindowHeight;

struct Screen {
    const char* name;
    int level;                         // 0: level select
    bool firstRun;                     // the board opens with its help page, the game's time stopped
    std::function<void(Scene&)> show;  // brings the screen or panel up
    int steps;                         // frames stepped between the pictures compared
    bool cameraMoves = false;          // and the camera slides a little each of them
    bool focusMoves = false;           // the focus moves on after the third picture, nothing else does
    bool layered = false;              // a still interface over a moving board: its layer is laid over it
};

constexpr int kLayerRounding = 2;  // levels of 255

void Activate(Scene& scene, const char* name) { scene.Find(name)->SetActive(true); }

void PressKey(Engine& engine, const char* key) {
    engine.input.PressKey(key);
    engine.Step(1.0f / 60);
    engine.input.ReleaseKey(key);
    engine.input.EndFrame();
}

void Press(Scene& scene, const char* name) {
    GameObject* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name;
    Button* button = object->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << name;
    button->Click();
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens{
        {"LevelSelect", 0, false, {}, 0},
        {"LevelSelectOverTheDemo", 0, false, [](Scene& s) { LevelSelectScene::ShowDemoBehind(s, true); }, 0},
        {"Options", 0, false, [](Scene& s) { Activate(s, "Options"); }, 0},
        {"OptionsHelp", 0, false,
         [](Scene& s) {
             Activate(s, "Options");
             Activate(s, "OptionsHelp");
         },
         0},
        {"Scores", 0, false, [](Scene& s) { Activate(s, "Scores"); }, 0},
        {"HelpOnTheFirstRun", 1, true, {}, 0},
        {"Pause", 1, false, [](Scene& s) { Press(s, "PauseButton"); }, 0},
        // The card pops open over the still board, frame by frame.
        {"PauseOpening", 1, false, [](Scene& s) { Press(s, "PauseButton"); }, 1},
        {"PauseFocusMoves", 1, false, [](Scene& s) { Press(s, "PauseButton"); }, 0, false, true},
        // Paused while the camera still moves: every frame's board is new though nothing on it moves.
        {"PauseWhileTheCameraMoves", 1, false, [](Scene& s) { Press(s, "PauseButton"); }, 1, true, false, true},
        {"GameOver", 1, false, [](Scene& s) { Activate(s, "GameOverPanel"); }, 0},
        // The game goes on under the card: the enemies move, the interface does not.
        {"GameOverOverTheBoardInPlay", 1, false, [](Scene& s) { Activate(s, "GameOverPanel"); }, 1, false, false,
         true},
        // The countdown's bar fills on the opaque cover, which hides the board in play and the panel.
        {"AdvertisementOverTheBoardInPlay", 1, false,
         [](Scene& s) {
             Activate(s, "GameOverPanel");
             Press(s, "RewardedVideoButton");
         },
         1},
        // The stars land and the score counts over what stays, on the board in play.
        {"LevelCompleteOverTheBoardInPlay", 1, false, [](Scene& s) { Activate(s, "LevelCompletePanel"); }, 1,
         false, false, true},
        {"LevelComplete", 1, false, [](Scene& s) { Activate(s, "LevelCompletePanel"); }, 0},
        {"BoardInPlay", 1, false, {}, 1},
        // The editor's board, grid and marks from above: nothing moves while nobody paints.
        {"Editor", 0, false, [](Scene& s) { s.GetEngine().StartScene("LevelEditor"); }, 0},
    };
    return screens;
}

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

struct Renderers {
    FrameRenderer frames;

    void Init(bool multisample, bool shortcuts) {
        std::string error;
        ASSERT_TRUE(frames.Init("#version 330 core", multisample, error)) << error;
        frames.SetShortcuts(shortcuts);
    }
    std::vector<unsigned char> Picture(const Scene& shown, const OffscreenGl& gl) {
        frames.Draw(shown, kWidth, kHeight);
        return gl.Read();
    }
};

// The number of pixels that differ by more than `tolerance` in a channel, and where the first one is.
std::string Difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                       int tolerance = 0) {
    int count = 0;
    std::string first;
    auto apart = [&](size_t i) { return std::abs(int{a[i]} - int{b[i]}) > tolerance; };
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        if (apart(i) || apart(i + 1) || apart(i + 2)) {
            if (count++ == 0) {
                const size_t pixel = i / 4;
                first = " first at x " + std::to_string(pixel % kWidth) + ", y " + std::to_string(pixel / kWidth);
            }
        }
    }
    return count ? std::to_string(count) + " pixels differ," + first : std::string();
}

class DrawShortcutsTest : public OffscreenGlSuite<testing::TestWithParam<std::tuple<Screen, bool>>> {
protected:
    void SetUp() override {
        if (!skipReason.empty()) {
            GTEST_SKIP() << skipReason;
        }
        const Screen& screen = std::get<0>(GetParam());
        const bool multisample = std::get<1>(GetParam());
        fast.Init(multisample, true);
        plain.Init(multisample, false);
        engine.input.SetWindowSize({kWidth, kHeight});
        engine.assets = Assets(VELNA_SOURCE_ASSETS);
        engine.SetAds(std::make_unique<OfflineAdSdk>(1, true, 0.0));
        engine.prefs.SetInt("ShowHelp", screen.firstRun ? 0 : 1);
        GameScenes::RegisterAll(engine);
        LevelManager::CurrentLevel = std::max(screen.level, 1);
        ASSERT_TRUE(engine.StartScene(GameScenes::FirstScene(screen.level)));
        Step(120);
        if (screen.show) {
            screen.show(*engine.ActiveScene());
        }
        // A panel's pop settles, unless the frames after it are the point.
        Step(screen.steps && !screen.layered ? 1 : 60);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 60);
            engine.input.EndFrame();
        }
    }

    Renderers fast;
    Renderers plain;
    Engine engine;
};

// Four frames: the first is drawn, the second drawn and kept, the later ones copied where nothing moved;
// whatever changes must show on the very frame after.
TEST_P(DrawShortcutsTest, ThePictureIsTheSameWithAndWithoutShortcuts) {
    const Screen& screen = std::get<0>(GetParam());
    const bool multisampled = std::get<1>(GetParam());
    std::vector<unsigned char> previous;
    int changes = 0;
    for (int frame = 0; frame < 4; ++frame) {
        const long layeredBefore = fast.frames.LayeredFrames();
        const std::vector<unsigned char> shortcut = fast.Picture(*engine.ActiveScene(), gl);
        const std::vector<unsigned char> full = plain.Picture(*engine.ActiveScene(), gl);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const bool layered = fast.frames.LayeredFrames() > layeredBefore;
        EXPECT_EQ(Difference(shortcut, full, layered ? kLayerRounding : 0), "") << "frame " << frame;
        changes += !previous.empty() && previous != full;

        previous = full;
        if (screen.focusMoves && frame == 2) {
            PressKey(engine, "tab");
        }
        Step(screen.steps);
        if (screen.cameraMoves) {
            engine.ActiveScene()->FindWithTag("MainCamera")->transform.position.z -= 0.25f;
        }
    }
    // A moving board must be seen to move, or the frames would prove nothing about a stale copy.
    EXPECT_EQ(changes > 0, screen.steps > 0 || screen.focusMoves);
    // From its second still frame on; a multisampled frame is drawn in full.
    EXPECT_EQ(fast.frames.LayeredFrames(), screen.layered && !multisampled ? 3 : 0);
    EXPECT_EQ(plain.frames.LayeredFrames(), 0);
}

std::string Name(const testing::TestParamInfo<std::tuple<Screen, bool>>& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Multisampled" : "");
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawShortcutsTest, testing::Combine(testing::ValuesIn(Screens()), testing::Bool()),
                         Name);
}  // namespace


