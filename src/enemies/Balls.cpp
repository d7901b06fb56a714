/*
 * Moves an enemy ball in the x-z plane, bounces it off grid cells and other balls, and handles its
 * touch with bonuses. `velocity` is a heading of length one; Tick scales it by the speed factors.
 * Tick does not test for collisions: CollisionWithMap is a separate call that picks the nearby
 * cells, and ReflectOverCells turns the heading and pushes the ball out. Rotation follows the
 * heading when Tick next runs ApplyOrientation.
 */
#include "enemies/Balls.h"

#include "board/BaseMap.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "presentation/AudioManager.h"
#include "ui/SceneFader.h"

#include <cmath>
#include <numbers>

namespace {
// Level numbers start at 1; the remainder is kept non-negative for any number.
size_t WrapIndex(int levIndex, size_t count) {
    // With 3 entries, level 1 gives 0, level 4 gives 0 again and level 0 gives 2. The count must
    // not be zero, which InitMaterial checks beforehand.
    const long long n = static_cast<long long>(count);
    return static_cast<size_t>(((static_cast<long long>(levIndex) - 1) % n + n) % n);
}

bool Within(float v, float lo, float hi) {
    return lo <= v && v <= hi;
}

// The vector's part in the board's plane.
Vec3 Level(const Vec3& v) {
    return {v.x, 0, v.z};
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

Vec3 Balls::Position() const {
    return GetTransform().position;
}

void Balls::SetPosition(const Vec3& p) {
    GetTransform().position = p;
}

void Balls::InitMaterial(int LevIndex) {
    if (Mat.empty()) {
        return;
    }
    if (GameObject* body = enemyObj.Get()) {
        body->renderer.material = Mat[WrapIndex(LevIndex, Mat.size())];
    }
}

float Balls::StartComponent() {
    // A size of 0.4 to 0.6 on both axes keeps the start diagonal: the steepest mix, 0.4 against
    // 0.6, is about 34 degrees off an axis. The second draw just picks the sign.
    const float a = Random::Range(0.4f, 0.6f);
    const int k = Random::Range(-5, 5);
    return k >= 0 ? a : -a;
}

void Balls::OnBegin() {
    RemoveOnPlayerDie = false;
    InfinitMass = false;
    Object().SetParent(nullptr);
    const float vx = StartComponent();
    const float vz = StartComponent();
    Vec3 direction{vx, 0, vz};
    // The z part keeps a size of at least 0.4, so the direction cannot be zero when it is
    // normalized, even if x comes out as 0.
    if (Position().z < 24) {
        direction = {Random::Range(-1.0f, 1.0f), 0, -std::fabs(vz)};  // always starts toward decreasing z
    }
    velocity = direction.Normalized();
    oldPos = Position();
    ApplyOrientation();
}

void Balls::Tick() {
    if (SceneFader::isFading) {
        return;
    }
    // Taken before the move, because the step limit below measures from it and steps from it
    // again.
    oldPos = Position();
    velocity = velocity.Normalized();
    const float factor = Time::deltaTime * speed * Player::EnemySpeed->Value * ::EnemySpeed::eSpeed *
                         BaseMap::Settings->EnemySpeedScale;
    SetPosition(Position() + velocity * factor);
    // At the default radius 0.8 and speed 7, with the other factors at 1, this takes effect on
    // frames longer than about 0.11 seconds. A slow frame then cannot carry the ball across a
    // whole cell.
    if (Vec3::Distance(oldPos, Position()) > Radius) {
        SetPosition(oldPos + velocity * Radius);  // never further than the radius in one frame
    }
    ApplyOrientation();
}

void Balls::ApplyOrientation() {
    // Every rule that holds applies in turn, so the last one wins.
    const float vx = velocity.x;
    const float vz = velocity.z;
    // The yaw takes fixed values per quadrant, not the true heading. A zero component matches two
    // rules: x 0 with z 1 sets -60 and then 60, x 0 with z -1 sets 150 and then 240.
    float yaw = 0;
    if (vz >= 0 && vx <= 0) {
        yaw = -60;
    }
    if (vz <= 0 && vx >= 0) {
        yaw = 150;
    }
    if (vz >= 0 && vx >= 0) {
        yaw = 60;
    }
    if (vz <= 0 && vx <= 0) {
        yaw = 240;
    }
    GetTransform().rotation = Quat::AngleAxis(yaw, {0, 1, 0});
}

Vec3 Balls::CollisionWithMap(BaseMap& Map) {
    if (!Map.TmpGrid) {
        return kNoHit;
    }
    const Vec3 start = Position();
    const float reach = Radius + 3;
    // Written as a negated test because comparisons with NaN are false; NaN must leave here,
    // before `range` casts to int.
    if (!(start.x >= -reach && start.x <= static_cast<float>(Map.MaxX) + reach && start.z >= -reach &&
          start.z <= static_cast<float>(Map.MaxY) + reach)) {
        return kNoHit;  // too far off the board (or not a number) for any cell to pass a test
    }
    // A hit moves the ball by at most one cell per axis, so no cell further away can ever pass a test.
    auto range = [this](float c, int count) {
        // For c 10.5 and radius 0.8 this gives cells 6 to 14. Clamping keeps the indices inside
        // the grid, and a ball beyond the far edge can get lo above hi, an empty scan.
        const int lo = std::max(0, static_cast<int>(std::floor(c - Radius)) - 3);
        const int hi = std::min(count - 1, static_cast<int>(std::ceil(c + Radius)) + 2);
        return std::pair{lo, hi};
    };
    const auto [i0, i1] = range(start.x, Map.MaxX);
    const auto [j0, j1] = range(start.z, Map.MaxY);
    return ReflectOverCells(Map, i0, i1, j0, j1);
}

Vec3 Balls::ReflectOverCells(const BaseMap& Map, int i0, int i1, int j0, int j1) {
    Vec3 result = kNoHit;
    const IntGrid& grid = *Map.TmpGrid;
    const float R = Radius;
    // One hit per axis and call: after a bounce, neighbouring cells of the same wall cannot push
    // the ball again on that axis.
    bool xDone = false;
    bool zDone = false;
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            const int code = grid(i, j);
            if (code != BaseMap::CM_NO_WAY && code != CollisionID) {
                continue;
            }
            const float fi = static_cast<float>(i);
            const float fj = static_cast<float>(j);
            bool hit = false;
            float approach = 0;  // of the velocity into the cell, before the hit turns it
            // Read anew for each solid cell, since a hit on an earlier cell may have moved the
            // ball.
            Vec3 p = Position();
            if (!xDone && Within(p.z, fj, fj + 1)) {
                // With radius 0.8 and the ball at x 5.7, its edge at 4.9 lies in cell 4: the
                // contact is x 4.9, the ball moves to 5.8 and its heading turns to positive x.
                if (Within(p.x - R, fi, fi + 1)) {
                    approach = std::max(approach, -velocity.x);
                    HitRightSide();
                    result = {p.x - R, 1, p.z};
                    p.x = fi + 1 + R;
                    xDone = hit = true;
                } else if (Within(p.x + R, fi, fi + 1)) {
                    approach = std::max(approach, velocity.x);
                    HitLeftSide();
                    result = {p.x + R, 1, p.z};
                    p.x = fi - R;
                    xDone = hit = true;
                }
                SetPosition(p);
            }
            // Uses the x already corrected above. With a positive radius, a cell that has just
            // pushed the ball out sideways no longer spans its centre, so it does not also hit on
            // z.
            if (!zDone && Within(p.x, fi, fi + 1)) {
                if (Within(p.z - R, fj, fj + 1)) {
                    approach = std::max(approach, -velocity.z);
                    HitUpSide();
                    result = {p.x, 1, p.z - R};
                    p.z = fj + 1 + R;
                    zDone = hit = true;
                } else if (Within(p.z + R, fj, fj + 1)) {
                    approach = std::max(approach, velocity.z);
                    HitBottomSide();
                    result = {p.x, 1, p.z + R};
                    p.z = fj - R;
                    zDone = hit = true;
                }
                SetPosition(p);
            }
            if (hit && approach > kMinImpact) {
                AudioManager::Hit(hitWallClip, Object());  // a ball only pushed out of the cell is silent
            }
        }
    }
    return result;
}

void Balls::HitRightSide() {
    // The sign is set, not flipped, so a ball that already moves away from the cell is not sent
    // back into it. The three methods below work alike.
    velocity.x = std::fabs(velocity.x);
}

void Balls::HitLeftSide() {
    velocity.x = -std::fabs(velocity.x);
}

void Balls::HitUpSide() {
    velocity.z = std::fabs(velocity.z);
}

void Balls::HitBottomSide() {
    velocity.z = -std::fabs(velocity.z);
}

void Balls::LookAt(const Vec3& lookPoint) {
    const Vec3 p = Position();
    const float dx = lookPoint.x - p.x;
    const float dz = lookPoint.z - p.z;
    // On the same spot there is no direction to face, so the rotation stays. Otherwise yaw counts
    // from positive z: dx 1 and dz 0 give 90 degrees.
    if (dx != 0 || dz != 0) {
        GetTransform().rotation =
            Quat::AngleAxis(std::atan2(dx, dz) * 180.0f / std::numbers::pi_v<float>, {0, 1, 0});
    }
}

bool Balls::SphereToSphereCollision(const Balls& obj) const {
    // The full distance counts, height included, so a ball high above another does not touch it.
    return Vec3::Distance(Position(), obj.Position()) < 2.0f;
}

// The contact acts in the board's plane: a bomb coming down onto a landed one must not be knocked into
// the sky or through the floor, so each keeps its height and a level direction.
void Balls::OnCollisionWithBall(Balls& circle2) {
    circle2.OnCollision();
    AudioManager::Hit(hitClip, Object());
    const Vec3 n = Level(Position() - circle2.Position()).Normalized();
    const float a1 = Vec3::Dot(velocity, n);
    const float a2 = Vec3::Dot(circle2.velocity, n);
    // Both masses count as 1, so p is a1 - a2 and the balls swap their speeds along n. Meeting
    // head-on with a1 -1 and a2 1, p is -2 and they leave with 1 and -1.
    const float p = 2.0f * (a1 - a2) / (1.0f + 1.0f);
    velocity = Level(velocity - n * p).Normalized();
    circle2.velocity = Level(circle2.velocity + n * p).Normalized();
    // Places the other ball 2.1 away in the plane, just past the 2.0 contact distance, so the same
    // contact does not fire again at once. This ball stays put.
    const Vec3 apart = Position() - n * 2.1f;
    circle2.SetPosition({apart.x, circle2.Position().y, apart.z});
}

void Balls::OnTouch(GameObject& other) {
    if (other.tag != "BonusTag") {
        return;
    }
    if (bonusExplParticle) {
        GameObject& burst = GetScene().Instantiate(bonusExplParticle, other.transform.position);
        GetScene().Destroy(burst, 2);
    }
    AudioManager::Play(bonusExplClip, Position());
    GetScene().Destroy(other);
}

// Solves p1 + r*t = p3 + s*u; the segments meet when t and u both lie in 0 to 1. For (0,0)-(2,2)
// and (0,2)-(2,0), d is -8, both are 0.5 and the point is (1,1). The z of p4 is ignored.
bool Balls::LineSegmentsIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec3 p4, Vec2& intersection) {
    intersection = {0, 0};
    const Vec2 r = p2 - p1;
    const Vec2 s{p4.x - p3.x, p4.y - p3.y};
    const Vec2 q = p3 - p1;
    const float d = Cross(r, s);
    // Parallel segments end here, even when they lie on one line and overlap.
    if (d == 0) {
        return false;
    }
    const float u = Cross(q, r) / d;
    if (u > 1 || u < 0) {
        return false;
    }
    const float t = Cross(q, s) / d;
    if (t < 0 || t > 1) {
        return false;
    }
    intersection = p1 + r * t;
    return true;
}
