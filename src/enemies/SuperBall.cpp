/*
 * Breaks the matching cells within reach of the ball and holds it inside fixed limits.
 * CollisionWithMap first lets ClearAround empty cells in Grid, shows debris and rebuilds the
 * meshes if any broke, and then has KeepInsideBounds push the ball back and call the hit handler
 * for that side.
 */
#include "enemies/SuperBall.h"

#include "board/BaseMap.h"
#include "enemies/GroundBreaker.h"
#include "platform/GameObject.h"
#include "presentation/AudioManager.h"

#include <algorithm>
#include <cmath>

Vec3 SuperBall::CollisionWithMap(BaseMap& Map) {
    const Vec3 p = GetTransform().position;
    Vec3 last;
    if (ClearAround(Map, p, &last)) {
        // last is set whenever ClearAround returns true; the burst faces from that cell toward the
        // ball, tilted upward.
        GroundBreaker::Debris(GetScene(), MIExpl, brickMat, p, {p.x - last.x, p.y + 1, p.z - last.z}, 5);
        Map.UpdateAllMeshes();
        AudioManager::Hit(destroyWallClip, Object());
    }
    KeepInsideBounds();
    // This is the position from before KeepInsideBounds moved the ball.
    return p;
}

bool SuperBall::ClearAround(BaseMap& Map, const Vec3& p, Vec3* lastBroken) {
    const float reach = Radius * 2.5f;
    // Casting a non-finite or huge float to int is undefined, hence this check and the clamps
    // below.
    if (!std::isfinite(p.x) || !std::isfinite(p.z) || !std::isfinite(reach)) {
        return false;
    }
    // Cells farther than `reach` can never break, so the scan keeps to the ball's neighbourhood.
    const int i0 = std::max(2, static_cast<int>(std::floor(std::max(p.x - reach, -1.0f))) - 1);
    const int i1 = std::min(Map.MaxX - 3, static_cast<int>(std::ceil(std::min(p.x + reach, 1e6f))));
    const int j0 = std::max(2, static_cast<int>(std::floor(std::max(p.z - reach, -1.0f))) - 1);
    const int j1 = std::min(Map.MaxY - 3, static_cast<int>(std::ceil(std::min(p.z + reach, 1e6f))));
    bool broke = false;
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            const Vec3 c = BaseMap::GetPositionCorr(i, j);
            if ((*Map.TmpGrid)(i, j) == CollisionID && Vec3::Distance(c, p) < reach &&
                GroundBreaker::InsideProtectedBorder(i, j, Map.MaxX, Map.MaxY)) {
                (*Map.Grid)(i, j) = BaseMap::CM_EMPTY;
                *lastBroken = c;
                broke = true;
            }
        }
    }
    return broke;
}

void SuperBall::KeepInsideBounds() {
    Vec3& p = GetTransform().position;
    if (p.x - 1 < 2) {
        p.x = 3;
        HitRightSide();
    }
    // At x = 61.5 the sum is 62.5, so the ball goes back to 61.
    if (p.x + 1 > 62) {
        p.x = 61;
        HitLeftSide();
    }
    if (p.z + 1 > 46) {
        p.z = 45;
        HitBottomSide();
    }
    if (p.z - 1 < 2) {
        p.z = 3;
        HitUpSide();
    }
}
