/*
 * Runs the game's executable on a virtual X display and judges it by what it leaves behind: a
 * screenshot or the statistics printed on exit. The screenshot tests then play the same level,
 * seed, script and number of frames inside the test process, and project the positions found there
 * to learn which pixels of the picture to examine. That works only while both runs stay in step,
 * so the two must be given the same inputs. Scripts, preferences and output live in a temporary
 * directory for each test, and a machine without xvfb-run skips the tests.
 */
#include "app/FramePacing.h"
#include "app/ScriptPlayer.h"
#include "backend/BoardView.h"
#include "backend/gl/ViewProjection.h"
#include "enemies/BallsBomba.h"
#include "platform/Scene.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

namespace {
constexpr int kLevel = 3;  // the meadow: green ground on brown soil
constexpr unsigned kSeed = 5;
constexpr long kFrames = 180;
// Both commands fall before the last frame, 180, so the turns have taken effect when the picture
// is taken.
constexpr const char* kScript = "90 cmd Left\n140 cmd Up\n";  // off the middle, so a mirrored view fails

struct Rgb {
    int r, g, b;
};

// Owns the decoded pixels of an image file and frees them through stb's own function. Check Loaded
// first: after a failed load there are no pixels for the other methods to read.
class Picture {
public:
    explicit Picture(const std::string& path)
        : data(stbi_load(path.c_str(), &width, &height, &channels, 3), stbi_image_free) {}
    bool Loaded() const { return data != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }
    // At window pixels (y grows upward), clamped to the picture.
    Rgb At(int x, int yUp) const {
        x = std::clamp(x, 0, width - 1);
        // Image rows run downward from the top, so y is flipped: in a picture 720 high, y = 0
        // reads row 719 and y = 719 reads row 0.
        const int row = std::clamp(height - 1 - yUp, 0, height - 1);
        const unsigned char* p = data.get() + (row * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
    // Searches a square of 2 * radius + 1 pixels a side, 81 pixels for a radius of 4, so a small
    // offset between the projected point and the drawn one does not fail a test.
    bool AnyNear(const Vec2& at, int radius, const std::function<bool(Rgb)>& test) const {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (test(At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy))) {
                    return true;
                }
            }
        }
        return false;
    }
    // The mean of (r + g + b) / 3 over the square of half-size `radius` around `at`.
    float MeanLuminance(const Vec2& at, int radius) const {
        float sum = 0;
        int count = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                // Past the border, At repeats the edge pixels, so a square that hangs over the
                // edge weighs them more heavily.
                const Rgb c = At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                sum += static_cast<float>(c.r + c.g + c.b) / 3;
                ++count;
            }
        }
        return sum / static_cast<float>(count);
    }
    size_t DistinctColours() const {
        std::set<int> seen;
        // Looks at every seventh pixel only, so the result can fall short of the true number of
        // colours but cannot exceed it. Each colour is packed into one int to serve as its key in
        // the set.
        for (int i = 0; i < width * height; i += 7) {
            const unsigned char* p = data.get() + i * 3;
            seen.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
        return seen.size();
    }

private:
    // These must stay declared before data. Members are initialised in order of declaration, so
    // the zeros are set first and stbi_load then writes the real sizes; with data first, the zeros
    // would overwrite them.
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data;
};

// Red has to lead blue clearly and at least equal green: (120, 90, 60) passes, while a grey fails
// for want of the lead over blue.
bool Soil(Rgb c) {
    return c.r > c.b + 25 && c.r >= c.g;
}
bool Grass(Rgb c) {
    return c.g > c.r + 20 && c.g > c.b + 20;
}
// Bright green and blue with red at most 15 above blue, which takes in white and pale blue but not
// a yellow such as (230, 220, 90).
bool Cutter(Rgb c) {
    return c.b > 140 && c.g > 140 && c.b + 15 >= c.r;
}

// Renders `frames` frames of `level` in a window under Xvfb, driven by `script`, into dir/shot.png; the exit
// code, with what the game wrote on stderr in `errors`.
int Shoot(const TempDirectory& dir, int level, unsigned seed, const std::string& script, long frames,
          std::string& errors) {
    // If either file cannot be written the game is not started, and -1 fails the callers'
    // comparison with 0.
    if (!TextFile::WriteAtomically(dir.Path() / "script.txt", script) ||
        !TextFile::WriteAtomically(dir.Path() / "prefs.json", R"({"ShowHelp": 1})")) {  // help seen
        return -1;
    }
    std::ostringstream command;
    // The GL driver and D-Bus keep allocations until exit, which a sanitizer build would call leaks.
    command << "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 1280x720x24\" " << VELNA_EXECUTABLE
            << " --level " << level << " --seed " << seed << " --script " << dir.Path() / "script.txt"
            << " --screenshot " << dir.Path() / "shot.png" << " --frames " << frames << " --prefs "
            << dir.Path() / "prefs.json" << " --data-dir " << dir.Path() << " --no-sound 2> "
            << dir.Path() / "err.txt";
    // The call waits for the command to end, so err.txt is complete when it is read. Callers
    // should only compare the code with 0, as system() returns a wait status here, not the plain
    // exit code.
    const int code = std::system(command.str().c_str());
    TextFile::Read(dir.Path() / "err.txt", &errors);
    return code;
}

bool HaveXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// Drives a window from level select with `script` and reads the line --stats prints on exit.
int StatsOfScriptedWindow(const TempDirectory& dir, const std::string& script, long frames, std::string& stats) {
    // Preferences are not written here; a caller that needs some puts prefs.json in the directory
    // first.
    TextFile::WriteAtomically(dir.Path() / "script.txt", script);
    std::ostringstream command;
    // Standard output and standard error go to separate files, so stray messages on stderr cannot
    // break the parsing of the statistics.
    command << "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 1280x720x24\" " << VELNA_EXECUTABLE
            << " --script " << dir.Path() / "script.txt" << " --frames " << frames << " --stats --no-sound --prefs "
            << dir.Path() / "prefs.json" << " --data-dir " << dir.Path() << " > " << dir.Path() / "out.txt"
            << " 2> " << dir.Path() / "err.txt";
    const int code = std::system(command.str().c_str());
    TextFile::Read(dir.Path() / "out.txt", &stats);
    return code;
}

using WindowSmoke = BoardView;
}  // namespace

TEST_F(WindowSmoke, AScriptedScreenshotShowsFloorGroundAndCutterWhereTheProjectionSays) {
    if (!HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const TempDirectory dir;
    std::string errors;
    ASSERT_EQ(Shoot(dir, kLevel, kSeed, kScript, kFrames, errors), 0) << errors;
    const Picture picture((dir.Path() / "shot.png").string());
    ASSERT_TRUE(picture.Loaded());
    ASSERT_EQ(picture.Width(), 1280);
    ASSERT_EQ(picture.Height(), 720);
    EXPECT_GT(picture.DistinctColours(), 500u) << "a blank or flat picture";

    // The same run headless: the game is the same for the same seed, script and frame time.
    StartLevel(kLevel, kSeed);
    std::istringstream in(kScript);
    std::string error;
    // The script is parsed from the same text the window was given, and its swipes are expanded
    // before the player takes it.
    ScriptPlayer player(SimScript::ExpandSwipes(*SimScript::Parse(in, &error)));
    for (long frame = 0; frame < kFrames; ++frame) {
        // Input goes in before the step of the same frame. Swapping the two would shift each
        // command by a frame and part the replay from the picture.
        player.ApplyFrame(*engine, frame);
        engine->Step(1.0f / 60.0f);
    }
    const ViewProjection view(Camera().transform, 1280, 720);
    const Vec3 cutter = engine->ActiveScene()->FindWithTag("Player")->transform.position;
    // The birth cell lies at the low z edge, so a larger z shows that the Up command worked.
    ASSERT_GT(cutter.z, 3) << "the script should have moved the cutter off its birth cell";
    EXPECT_TRUE(picture.AnyNear(*view.ToPixels(cutter), 4, Cutter)) << "the cutter";
    // Points on the filled border are taken at its top, y = 2, and those on the open floor at y =
    // 0; the wrong height would project to different pixels.
    for (const Vec3& ground : {Vec3{1.5f, 2, 24}, Vec3{62.5f, 2, 24}, Vec3{10.5f, 2, 1.5f}}) {
        EXPECT_TRUE(picture.AnyNear(*view.ToPixels(ground), 2, Grass)) << "filled ground at " << ground.x;
    }
    int floorHits = 0;
    for (const Vec3& floor :
         {Vec3{10.5f, 0, 40.5f}, Vec3{50.5f, 0, 40.5f}, Vec3{20.5f, 0, 10.5f}, Vec3{45, 0, 20}}) {
        floorHits += picture.AnyNear(*view.ToPixels(floor), 2, Soil);
    }
    EXPECT_GE(floorHits, 3) << "the open floor (a ball may cover one point)";
}

TEST(WindowQuit, TheQuitButtonOnLevelSelectClosesTheWindow) {
    if (!HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const TempDirectory dir;
    std::string stats;
    ASSERT_EQ(StatsOfScriptedWindow(dir, "30 click QuitButton\n", 600, stats), 0);
    // Frames count from 0, so a click on frame 30 that ends the run there leaves 31 frames.
    EXPECT_NE(stats.find("\"frames\":31"), std::string::npos) << stats;  // not the 600 asked for
}

TEST(WindowStats, ABoardEnteredFromLevelSelectIsHeldToTheDisplayAndTheMenuToItsThirty) {
    if (!HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const TempDirectory dir;
    ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "prefs.json", R"({"ShowHelp": 1})"));
    std::string out;
    ASSERT_EQ(StatsOfScriptedWindow(dir, "5 click Level1\n", 100, out), 0);
    // With exceptions turned off, bad output gives a discarded value that is not an object, and
    // the next check fails with the text shown.
    const auto stats = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(stats.is_object()) << out;
    const auto& scenes = stats["scenes"];
    // Both names are checked first because indexing a const json object with a missing key is
    // undefined.
    ASSERT_TRUE(scenes.contains("LevelSelect") && scenes.contains("MainGameDessert")) << out;
    EXPECT_EQ(scenes["LevelSelect"]["frameCap"], 30) << out;
    EXPECT_GT(scenes["MainGameDessert"]["frames"], 0) << out;
    // Swaps that wait for the display need no cap; where they cannot wait, the display's rate is the cap.
    const int boardCap = scenes["MainGameDessert"]["frameCap"];
    if (stats["vsync"] == true) {
        EXPECT_EQ(boardCap, 0) << out;
    } else {
        EXPECT_GE(boardCap, FramePacing::kUsualRefresh) << out;
    }
}

TEST_F(WindowSmoke, AFallingBombShowsWhereItWillLand) {
    if (!HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    // At 60 frames a second, 612 frames are 10.2 s, which puts the picture 0.2 s into the drop,
    // with the bomb still high.
    constexpr long kDropFrames = 612;  // the first bomb drops after 10 s and lands 0.9 s later
    const TempDirectory dir;
    std::string errors;
    ASSERT_EQ(Shoot(dir, kLevel, kSeed, "", kDropFrames, errors), 0) << errors;
    const Picture picture((dir.Path() / "shot.png").string());
    ASSERT_TRUE(picture.Loaded());

    StartLevel(kLevel, kSeed);
    for (long frame = 0; frame < kDropFrames; ++frame) {
        engine->Step(1.0f / 60.0f);
    }
    const GameObject* falling = nullptr;
    for (const GameObject* enemy : engine->ActiveScene()->FindAllWithTag("EnemyTag")) {
        if (const auto* bomb = enemy->GetComponent<BallsBomba>(); bomb && bomb->Falling) {
            falling = enemy;
        }
    }
    ASSERT_TRUE(falling) << "no bomb in the air";
    const Vec3 bomb = falling->transform.position;
    ASSERT_GT(bomb.y, 8) << "high in the air";
    // The raised strip under the bomb against the same strip four cells on, towards the board's middle.
    const bool acrossX = bomb.z < 4 || bomb.z > 44;
    const Vec3 under{bomb.x, 2, bomb.z};
    const Vec3 aside = acrossX ? Vec3{bomb.x + (bomb.x < 32 ? 4.0f : -4.0f), 2, bomb.z}
                               : Vec3{bomb.x, 2, bomb.z + (bomb.z < 24 ? 4.0f : -4.0f)};
    const ViewProjection view(Camera().transform, 1280, 720);
    // A radius of 3 averages 49 pixels, which evens out the texture. The patch under the bomb must
    // be at least a quarter darker: beside ground of mean 100 it has to stay below 75.
    const float shadow = picture.MeanLuminance(*view.ToPixels(under), 3);
    const float ground = picture.MeanLuminance(*view.ToPixels(aside), 3);
    EXPECT_LT(shadow, 0.75f * ground) << "under the bomb " << shadow << ", beside it " << ground;
}
