/*
 * Adds breaking to the base bounce: the contact point from Balls::CollisionWithMap picks the
 * nearby cells of type CollisionID, which are emptied with debris before the map is rebuilt.
 */
#include "enemies/BallsHeavy.h"

#include "board/BaseMap.h"
#include "enemies/GroundBreaker.h"
#include "platform/GameObject.h"
#include "presentation/AudioManager.h"

#include <algorithm>
#include <cmath>

Vec3 BallsHeavy::CollisionWithMap(BaseMap& Map) {
    const Vec3 hit = Balls::CollisionWithMap(Map);
    // kNoHit has -1 in x and z and leaves here as well, including when TmpGrid is null, so the
    // dereference below has a grid.
    if (!(hit.x > 2 && hit.z > 2 && hit.x < static_cast<float>(Map.MaxX - 2) &&
          hit.z < static_cast<float>(Map.MaxY - 2))) {
        return hit;
    }
    // Only cells whose centre lies within reach of the contact can break.
    const int i0 = std::max(0, static_cast<int>(std::floor(hit.x - kBreakReach)) - 1);
    const int i1 = std::min(Map.MaxX - 1, static_cast<int>(std::ceil(hit.x + kBreakReach)));
    const int j0 = std::max(0, static_cast<int>(std::floor(hit.z - kBreakReach)) - 1);
    const int j1 = std::min(Map.MaxY - 1, static_cast<int>(std::ceil(hit.z + kBreakReach)));
    const Vec3 p = GetTransform().position;
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            const Vec3 c = BaseMap::GetPositionCorr(i, j);
            // Tests read TmpGrid while breaking writes Grid. CM_NO_WAY cells bounce the ball too
            // but do not break unless CollisionID has that code.
            if ((*Map.TmpGrid)(i, j) != CollisionID || Vec3::Distance(c, hit) >= kBreakReach ||
                !GroundBreaker::InsideProtectedBorder(i, j, Map.MaxX, Map.MaxY)) {
                continue;
            }
            (*Map.Grid)(i, j) = BaseMap::CM_EMPTY;
            GroundBreaker::Debris(GetScene(), MIExpl, brickMat, p, {p.x - c.x, p.y + 1, p.z - c.z}, 5);
        }
    }
    // Runs once after the scan, when the cells are already emptied in Grid.
    Map.UpdateGapsAndStaticMesh();
    AudioManager::Hit(destroyWallClip, Object());
    return hit;
}
