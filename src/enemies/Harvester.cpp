/*
 * Drives an enemy from cell centre to cell centre, with currentXY as the cell it is leaving and
 * dx, dy as its heading. Tick slides it by lTime, the fraction of the step done, and past 1 hands
 * over to CompleteStep, which moves the cell on, applies the edge rule and draws a random heading
 * once StepsLeft runs out. CollisionWithMap clears ground from that same cell and heading.
 */
#include "enemies/Harvester.h"

#include "board/BaseMap.h"
#include "enemies/GroundBreaker.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "presentation/AudioManager.h"

#include <algorithm>

void Harvester::OnBegin() {
    InfinitMass = true;
    affectFilling = true;
    // The first draw must differ from this index, so the harvester never sets out along Dir[1],
    // which is -x.
    Index = 1;
    dx = Dir[1].x;
    dy = Dir[1].y;
    ChangeDirectiron();
}

void Harvester::ChangeDirectiron() {
    const int old = Index;
    lTime = 0;
    StepsLeft = Random::Range(10, 50);
    do {
        Index = Random::Range(0, 4);
    } while (Index == old);
    dx = Dir[static_cast<size_t>(Index)].x;
    dy = Dir[static_cast<size_t>(Index)].y;
}

void Harvester::Tick() {
    CurrentPos = {static_cast<float>(currentXY.x) + 0.5f, 0, static_cast<float>(currentXY.y) + 0.5f};
    TargerPos = {static_cast<float>(currentXY.x + dx) + 0.5f, 0, static_cast<float>(currentXY.y + dy) + 0.5f};
    velocity = (TargerPos - CurrentPos).Normalized();
    lTime += Time::deltaTime * 2.75f * Player::EnemySpeed->Value;
    GetTransform().position = CurrentPos + (TargerPos - CurrentPos) * std::clamp(lTime, 0.0f, 1.0f);
    if (lTime > 1) {
        CompleteStep();
    }
}

void Harvester::CompleteStep() {
    GetTransform().position = TargerPos;
    lTime = 0;
    currentXY = {currentXY.x + dx, currentXY.y + dy};
    ApplyEdgeRule();
    // Reads velocity, which still holds the step just made even when the edge rule has changed dx
    // and dy.
    FaceAlongLastStep();
    if (--StepsLeft <= 0) {
        ChangeDirectiron();
    }
}

// The bounds are fixed numbers that fit the 64 x 48 board; a y rule overrides an x rule.
void Harvester::ApplyEdgeRule() {
    // At cell (3, 44) the x rule sets (1, 0), then the y rule replaces it with (0, -1).
    if (currentXY.x < 4) {
        dx = 1, dy = 0;
    } else if (currentXY.x >= 60) {
        dx = -1, dy = 0;
    }
    if (currentXY.y < 4) {
        dx = 0, dy = 1;
    } else if (currentXY.y >= 44) {
        dx = 0, dy = -1;
    }
}

void Harvester::FaceAlongLastStep() {
    float yaw = GetTransform().rotation.Yaw();
    if (velocity.x == 1) {
        yaw = 90;
    } else if (velocity.x == -1) {
        yaw = 270;
    }
    if (velocity.z == 1) {
        yaw = 0;
    } else if (velocity.z == -1) {
        yaw = 180;
    }
    GetTransform().rotation = Quat::AngleAxis(yaw, {0, 1, 0});
}

Vec3 Harvester::CollisionWithMap(BaseMap& Map) {
    const Cell c = currentXY;
    bool cleared = false;
    // Heading +y from cell (10, 20) clears (9, 21), (10, 21) and (11, 21), a strip three cells
    // wide.
    if (dx == 0) {
        cleared = ClearCells(Map, {Cell{c.x - 1, c.y + dy}, Cell{c.x, c.y + dy}, Cell{c.x + 1, c.y + dy}});
    }
    if (dy == 0) {
        // The call stands left of the || so that it runs whatever cleared already holds.
        cleared = ClearCells(Map, {Cell{c.x + dx, c.y - 1}, Cell{c.x + dx, c.y}, Cell{c.x + dx, c.y + 1}}) ||
                  cleared;
    }
    if (cleared) {
        const Vec3 p = GetTransform().position;
        GroundBreaker::Debris(GetScene(), MIExpl, brickMat, p + Vec3{0, 2, 0}, {0, 1, 0}, 7);
        AudioManager::Hit(destrMapClip, Object());
        Map.UpdateAllMeshes();
    }
    return kNoHit;
}

bool Harvester::ClearCells(BaseMap& Map, const std::array<Cell, 3>& cells) {
    bool changed = false;
    for (const Cell cell : cells) {
        if (Map.Grid->Contains(cell.x, cell.y) && (*Map.Grid)(cell.x, cell.y) != BaseMap::CM_EMPTY) {
            (*Map.Grid)(cell.x, cell.y) = BaseMap::CM_EMPTY;
            changed = true;
        }
    }
    return changed;
}

void Harvester::OnCollision() {
    AudioManager::Play(tmpClip, GetTransform().position);
    // The next Tick starts the step again from the centre of currentXY.
    lTime = 0;
}
