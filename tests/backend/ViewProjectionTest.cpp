/*
 * Checks where world points land in window pixels and how the board camera frames the play field.
 * The plain tests build a ViewProjection from a hand-placed transform, so the expected pixels
 * follow from simple geometry. The fixture tests start a real level, take the transform of its
 * camera and project the corners of the board, the enemies and the cutter through windows of
 * several shapes. BoardFraming runs its tests once for the still camera and once for the following
 * one, and lets the camera settle after the cutter is moved by hand. Pixel y grows upward
 * throughout, so the top of a window is its largest y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "backend/BoardView.h"
#include "backend/gl/ViewProjection.h"
#include "platform/GameObject.h"
#include "platform/UiLayout.h"
#include "presentation/Camera.h"
#include "support/ComponentOf.h"

namespace {
// The rotation keeps its default, which looks down +Z. From z = -10 the plane z = 0 lies 10 units
// ahead and z = 20 lies 30 ahead, distances the tests below count on.
Transform LookingAlongZ() {
    Transform t;
    t.position = {0, 0, -10};
    return t;
}

using BoardViewTest = BoardView;
}  // namespace

TEST(ViewProjection, PlusXIsRightAndUpIsUpWhenLookingAlongZ) {
    const ViewProjection view(LookingAlongZ(), 1280, 720);
    const auto centre = view.ToPixels({0, 0, 0});
    const auto right = view.ToPixels({1, 0, 0});
    const auto up = view.ToPixels({0, 1, 0});
    // ToPixels gives an empty result for a point it cannot show, so this has to stop the test
    // before the results are dereferenced.
    ASSERT_TRUE(centre && right && up);
    EXPECT_NEAR(centre->x, 640, 0.5f);
    EXPECT_NEAR(centre->y, 360, 0.5f);
    EXPECT_GT(right->x, centre->x + 10);
    EXPECT_NEAR(right->y, centre->y, 0.5f);
    EXPECT_GT(up->y, centre->y + 10);  // window pixels grow upward
    EXPECT_FALSE(view.ToPixels({0, 0, -20}));  // behind the camera
}

TEST(ViewProjection, NarrowWindowsWidenTheVerticalAngleToKeepTheWidth) {
    // At 16:9 and wider the vertical angle stays at its base value; only narrower windows open it,
    // by more than ten degrees at 4:3.
    EXPECT_FLOAT_EQ(CameraLens::VerticalFovDeg(16.0f / 9.0f), CameraLens::kVerticalFovDeg);
    EXPECT_FLOAT_EQ(CameraLens::VerticalFovDeg(21.0f / 9.0f), CameraLens::kVerticalFovDeg);
    EXPECT_GT(CameraLens::VerticalFovDeg(4.0f / 3.0f), CameraLens::kVerticalFovDeg + 10);
    // What a 4:3 window shows across at its middle matches the 16:9 one.
    const ViewProjection wide(LookingAlongZ(), 1600, 900);
    const ViewProjection square(LookingAlongZ(), 1200, 900);
    // Dividing by the window's width turns pixels into a share of the width, so windows 1600 and
    // 1200 wide can be compared directly.
    EXPECT_NEAR(wide.ToPixels({4, 0, 0})->x / 1600, square.ToPixels({4, 0, 0})->x / 1200, 0.002f);
}

// A window resized from upright to square closes in on the board and steps back smoothly, without a jump.
TEST(ViewProjection, NarrowerThanSquareTheViewClosesInSteadily) {
    // The tangent of half the vertical angle times the aspect is the tangent of half the
    // horizontal angle, which measures how much width the view takes in at a given distance.
    const auto across = [](float aspect) {
        return std::tan(glm::radians(CameraLens::VerticalFovDeg(aspect)) / 2) * aspect;
    };
    EXPECT_FLOAT_EQ(across(1), CameraLens::kMinHorizontalTan);
    EXPECT_NEAR(across(0.5f), CameraLens::kNarrowHorizontalTan, 1e-4f);
    // Steps from upright to a little past square. The width seen may not shrink as the window
    // widens, apart from 1e-6 of float noise, and one step may not add 0.05 or more. Narrowing
    // must fall or stay level over the same steps.
    for (float aspect = 0.5f; aspect < 1.2f; aspect += 0.01f) {
        EXPECT_LE(across(aspect), across(aspect + 0.01f) + 1e-6f) << aspect;
        EXPECT_LT(across(aspect + 0.01f) - across(aspect), 0.05f) << aspect;
        EXPECT_LE(CameraLens::Narrowing(aspect + 0.01f), CameraLens::Narrowing(aspect)) << aspect;
    }
    EXPECT_EQ(CameraLens::Narrowing(1), 0);
    EXPECT_EQ(CameraLens::Narrowing(CameraLens::kNarrowAspect), 1);
}

TEST_F(BoardViewTest, TheWholeBoardShowsAtTheCuttersBirthIn16By9And4By3) {
    StartLevel(1);
    for (const auto& [w, h] : {std::pair{1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}}) {
        const ViewProjection view(Camera().transform, w, h);
        // The board fills x 0 to 64 and z 0 to 48, with raised ground up to y = 2. A perspective
        // view keeps straight lines straight, so once the eight corners are inside the window,
        // everything between them is too.
        for (const float x : {0.0f, 64.0f}) {
            for (const float z : {0.0f, 48.0f}) {
                for (const float y : {0.0f, 2.0f}) {
                    const auto p = view.ToPixels({x, y, z});
                    ASSERT_TRUE(p);
                    EXPECT_GE(p->x, 0) << w << "x" << h << " corner " << x << "," << z;
                    EXPECT_LE(p->x, static_cast<float>(w)) << w << "x" << h << " corner " << x << "," << z;
                    EXPECT_GE(p->y, 0) << w << "x" << h << " corner " << x << "," << z;
                    EXPECT_LE(p->y, static_cast<float>(h)) << w << "x" << h << " corner " << x << "," << z;
                }
            }
        }
    }
}

TEST_F(BoardViewTest, TheSkyIsDrawnOnlyWhereTheViewReachesPastTheLand) {
    StartLevel(1);
    // Asked around the board's middle, the level camera gives false for a reach of 200. Either
    // tilting it up to the horizon or cutting the reach to 20 turns the answer to true.
    EXPECT_FALSE(ViewProjection(Camera().transform, 1280, 720).SeesPast({32, 0, 24}, 200));
    Transform level = Camera().transform;
    level.rotation = Quat::Identity();  // looking at the horizon
    EXPECT_TRUE(ViewProjection(level, 1280, 720).SeesPast({32, 0, 24}, 200));
    EXPECT_TRUE(ViewProjection(Camera().transform, 1280, 720).SeesPast({32, 0, 24}, 20));
}

namespace {
constexpr float kHudShare = 0.13f;  // the band at the top under the level, clock and score plates
constexpr float kRollingBombTop = 3 + 0.8f;

struct Window {
    int w;
    int h;
};

std::string Where(const Window& window, const Vec3& cutter) {
    std::ostringstream text;
    text << window.w << "x" << window.h << ", cutter at " << cutter.x << "," << cutter.y << "," << cutter.z;
    return text.str();
}

// The band is taken off the upper limit because y grows upward: with a topShare of 0.13 in a
// window 720 high, y may reach 626.4. A point with no pixel counts as not shown.
bool Shows(const ViewProjection& view, const Window& window, const Vec3& p, float topShare) {
    const auto px = view.ToPixels(p);
    return px && px->x >= 0 && px->x <= static_cast<float>(window.w) && px->y >= 0 &&
           px->y <= static_cast<float>(window.h) * (1 - topShare);
}

// Where the cutter can be, at the corners of the ground it covers: at rest, risen after a won level, at the
// top of a death's throw (35 up against 45 down, clamped off the edge cells), where the rebirth drop starts,
// and on the flight after the last level.
std::vector<Vec3> CutterPlaces() {
    // The list starts with the one fixed birth point. Each of the four side and end passes below
    // then adds one corner of four rectangles, which makes 17 places.
    std::vector<Vec3> places{{32.5f, 21, 0.5f}};
    for (const int side : {0, 1}) {
        for (const int end : {0, 1}) {
            const auto at = [&](float x0, float x1, float y, float z0, float z1) {
                places.push_back({side ? x1 : x0, y, end ? z1 : z0});
            };
            at(0.5f, 63.5f, 3, 0.5f, 47.5f);
            at(0.5f, 63.5f, 10, 0.5f, 47.5f);
            // The peak of a throw is speed squared over twice the pull: 35 * 35 / 90 is about
            // 13.6, so the cutter tops out near y = 16.6.
            at(1, 62, 3 + 35.0f * 35 / 90, 1, 46);
            at(2, 62, 20, 9, 39);
        }
    }
    return places;
}

// Twelve corners: the four of the board's outline at floor level, at raised ground and at 3.8, the
// top of a rolling bomb.
std::vector<Vec3> BoardBox() {
    std::vector<Vec3> corners;
    for (const float x : {0.0f, 64.0f}) {
        for (const float z : {0.0f, 48.0f}) {
            for (const float y : {0.0f, 2.0f, kRollingBombTop}) {
                corners.push_back({x, y, z});
            }
        }
    }
    return corners;
}

// Each board camera framing: the whole board held still, and the camera that glides after the cutter.
class BoardFraming : public BoardView, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Prefs prefs;
        // The framing is chosen through the preferences, so the value has to be set before the
        // level starts with them. 0 holds the camera still and 1 makes it follow.
        prefs.SetInt(Camera::kFollowKey, GetParam());
        StartLevel(60, 1, std::move(prefs));
    }
    // Where the camera comes to rest with the cutter at `p`.
    const Transform& SettleOn(const Vec3& p) {
        // Only the camera is ticked, not the engine, so the cutter stays where it was put while
        // the camera closes in on its resting place over 1000 ticks. The returned reference is the
        // live transform, which the next call moves again; callers copy what they want to keep.
        engine->ActiveScene()->FindWithTag("Player")->transform.position = p;
        GameObject& eye = *engine->ActiveScene()->FindWithTag("MainCamera");
        for (int frame = 0; frame < 1000; ++frame) {
            // The leading :: names the component type, which the fixture's own Camera() would
            // otherwise hide.
            ComponentOf<::Camera>(eye).Tick();
        }
        return eye.transform;
    }
    std::vector<Vec3> Enemies() const {
        std::vector<Vec3> at;
        for (const GameObject* enemy : engine->ActiveScene()->FindAllWithTag("EnemyTag")) {
            at.push_back(enemy->transform.position);
        }
        return at;
    }
};
}  // namespace

TEST_P(BoardFraming, TheWholeBoardAndEveryEnemyStayInViewWhereverTheCutterIsIn16By9And4By3) {
    std::vector<Vec3> threats = BoardBox();
    const std::vector<Vec3> enemies = Enemies();
    // Without this floor on the count, a level that lost its enemies would still pass while
    // checking the board alone.
    ASSERT_GE(enemies.size(), 3u);
    threats.insert(threats.end(), enemies.begin(), enemies.end());
    for (const Vec3& cutter : CutterPlaces()) {
        const Transform eye = SettleOn(cutter);
        for (const Window window : {Window{1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}}) {
            const ViewProjection view(eye, window.w, window.h);
            // The cutter may pass under the HUD band, for instance high in a throw, so it gets a
            // share of 0. The board and the enemies must stay below the band.
            EXPECT_TRUE(Shows(view, window, cutter, 0)) << Where(window, cutter);
            for (const Vec3& p : threats) {
                EXPECT_TRUE(Shows(view, window, p, kHudShare))
                    << Where(window, cutter) << ": " << p.x << "," << p.y << "," << p.z << " hidden";
            }
        }
    }
}

TEST_P(BoardFraming, APortraitWindowShowsTheCutterAndWhatIsNearIt) {
    for (const Vec3& cutter : CutterPlaces()) {
        const Transform eye = SettleOn(cutter);
        for (const Window window : {Window{720, 1280}, {1080, 2340}}) {
            const ViewProjection view(eye, window.w, window.h);
            EXPECT_TRUE(Shows(view, window, cutter, 0)) << Where(window, cutter);
            for (const float dx : {-12.0f, 0.0f, 12.0f}) {
                for (const float dz : {-12.0f, 0.0f, 12.0f}) {
                    // Nine points up to 12 units away, held to the board: for a cutter at x = 0.5
                    // the three x values are 0, 0.5 and 12.5.
                    const Vec3 near{std::clamp(cutter.x + dx, 0.0f, 64.0f), kRollingBombTop,
                                    std::clamp(cutter.z + dz, 0.0f, 48.0f)};
                    // The band keeps its size in pixels rather than its share: 0.13 * 9 / 16 of
                    // 1280 is 93.6 pixels, the same as 0.13 of 720.
                    EXPECT_TRUE(Shows(view, window, near, kHudShare * 9 / 16))
                        << Where(window, cutter) << ": " << near.x << "," << near.z << " hidden";
                }
            }
        }
    }
}

// Held still over the board, the camera shows all of it on a phone either way up, clear of the HUD's
// plates however many lines they take there.
TEST_P(BoardFraming, APhoneShowsTheWholeBoardClearOfTheHud) {
    if (GetParam()) {
        GTEST_SKIP() << "the follow camera shows what is near the cutter";
    }
    const GameObject& hud = *engine->ActiveScene()->Find("Hud");
    for (const Window window : {Window{360, 640}, {390, 844}, {720, 1280}, {640, 360}, {844, 390}}) {
        const Vec2 size{static_cast<float>(window.w), static_cast<float>(window.h)};
        std::vector<ScreenRect> plates;
        // The plates are laid out anew for each window size, so this test checks the real boxes
        // instead of the fixed band used above.
        for (const ObjectRef& plate : hud.transform.children) {
            plates.push_back(UiLayout::BoxOf(*plate.Get(), size).rect);
        }
        const ViewProjection view(Camera().transform, window.w, window.h);
        for (const Vec3& p : BoardBox()) {
            std::ostringstream where;
            where << window.w << "x" << window.h << ": corner " << p.x << "," << p.y << "," << p.z;
            ASSERT_TRUE(Shows(view, window, p, 0)) << where.str();
            const Vec2 at = *view.ToPixels(p);
            EXPECT_TRUE(std::none_of(plates.begin(), plates.end(),
                                     [&](const ScreenRect& r) { return r.Contains(at); }))
                << where.str() << " under the HUD";
        }
    }
}

// Held still over the board, a window held upright spends its width on the board, with a small margin.
TEST_P(BoardFraming, APortraitWindowFitsTheBoardToItsWidth) {
    if (GetParam()) {
        GTEST_SKIP() << "the follow camera shows what is near the cutter";
    }
    for (const Window window : {Window{360, 640}, {390, 844}, {720, 1280}, {1080, 2340}, {600, 800}}) {
        const ViewProjection view(Camera().transform, window.w, window.h);
        // Starting from the opposite edges lets the first corner replace both values. The spread
        // that remains is the board's width on screen, at least 316.8 pixels in a window 360 wide.
        float left = static_cast<float>(window.w);
        float right = 0;
        for (const Vec3& p : BoardBox()) {
            const Vec2 at = *view.ToPixels(p);
            left = std::min(left, at.x);
            right = std::max(right, at.x);
        }
        EXPECT_GE((right - left) / static_cast<float>(window.w), 0.88f) << window.w << "x" << window.h;
    }
}

TEST_P(BoardFraming, TheWholeBoardHoldsStillAndTheFollowCameraGlidesAfterTheCutter) {
    // A copy, taken before SettleOn moves the same camera.
    const Vec3 start = Camera().transform.position;
    const Vec3 moved = SettleOn({60, 3, 40}).position;
    if (GetParam()) {
        EXPECT_GT(moved.x, start.x + 15);
    } else {
        EXPECT_FLOAT_EQ(moved.x, start.x);
        EXPECT_FLOAT_EQ(moved.y, start.y);
        EXPECT_FLOAT_EQ(moved.z, start.z);
    }
}

INSTANTIATE_TEST_SUITE_P(WholeBoardAndFollow, BoardFraming, testing::Values(0, 1));

TEST(ViewProjection, PixelsPerUnitMatchWhatAUnitSpansOnScreenAndShrinkWithDistance) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2520, 1080}, std::pair{390, 844}}) {
        const ViewProjection view(LookingAlongZ(), w, h);
        for (const float z : {0.0f, 20.0f}) {
            const auto at = view.ToPixels({0, 0, z});
            const auto right = view.ToPixels({0.01f, 0, z});
            ASSERT_TRUE(at && right);
            // Both points are equally far ahead, so pixels grow evenly with x and a step of 0.01
            // times 100 gives the pixels for one unit.
            EXPECT_NEAR(view.PixelsPerUnitAt({0, 0, z}), (right->x - at->x) * 100, 0.5f)
                << w << "x" << h << " " << z;
        }
        // Size on screen goes with one over the distance: 10 units ahead against 30 makes a factor
        // of three.
        EXPECT_NEAR(view.PixelsPerUnitAt({0, 0, 0}), view.PixelsPerUnitAt({0, 0, 20}) * 3, 0.01f);
    }
}
