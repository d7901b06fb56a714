/*
 * Copies the state of the active scene into a self-contained view that the bot can plan on without
 * touching live objects. Positions from the previous look are kept to work out speeds, so looks
 * should come one `frameTime` apart. The count of open cells from the first successful look is
 * never reset, which ties an observer to one board.
 */
#include "bot/BoardObserver.h"

#include <algorithm>
#include <cstring>

#include "board/BaseMap.h"
#include "enemies/Balls.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "player/Player.h"

namespace {
Vec2 Flat(const Vec3& v) {
    return {v.x, v.z};
}

// A kind not named here counts as bouncing.
BotMotion MotionOf(const char* kind) {
    if (std::strcmp(kind, "BallsBomba") == 0) {
        return BotMotion::Rolling;
    }
    if (std::strcmp(kind, "Harvester") == 0) {
        return BotMotion::Walking;
    }
    return BotMotion::Bouncing;
}

// A plausible speed for a thing seen for the first time.
float GuessSpeed(BotMotion motion) {
    switch (motion) {
        case BotMotion::Bouncing: return 7;
        case BotMotion::Rolling: return 5;
        case BotMotion::Walking: return 2.75f;
    }
    return 7;
}

bool IsSteering(Player::STATE s) {
    // Relies on the four move states standing together in the enum, with cmMoveLeft first and
    // cmMoveDown last.
    return s >= Player::cmMoveLeft && s <= Player::cmMoveDown;
}

BotDir HeadingOf(Player::STATE s) {
    switch (s) {
        case Player::cmMoveLeft: return BotDir::Left;
        case Player::cmMoveRight: return BotDir::Right;
        case Player::cmMoveDown: return BotDir::Down;
        // Also reached in states that are no move at all, so the result means something only when
        // IsSteering holds.
        default: return BotDir::Up;
    }
}
}  // namespace

std::optional<BotView> BoardObserver::Observe(const Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    const BaseMap* map = scene ? scene->FindComponentWithTag<BaseMap>("MapTag") : nullptr;
    const Player* cutter = scene ? scene->FindComponentWithTag<Player>("Player") : nullptr;
    if (!map || !cutter || !map->Grid) {
        return std::nullopt;
    }
    BotView view;
    view.width = map->MaxX;
    view.height = map->MaxY;
    view.cells.resize(static_cast<size_t>(view.width * view.height));
    // A column at a time: the grid keeps each column's cells together, and may be taller than the board.
    const std::vector<int>& grid = map->Grid->Cells();
    for (int x = 0; x < view.width; ++x) {
        // The two strides differ when the grid is taller than the board: with heights 50 and 48,
        // column 2 is read from offset 100 and written to 96.
        std::copy_n(grid.begin() + x * map->Grid->Height(), view.height, view.cells.begin() + x * view.height);
    }
    const int open = static_cast<int>(std::count(view.cells.begin(), view.cells.end(), 0));
    // Fixed at the first look, so captures do not lower the goal. With 1000 open cells at the
    // start and 600 now, 600 - 250 = 350 are still to be captured.
    if (startOpen < 0) {
        startOpen = open;
    }
    // The level is won with a quarter of the open space left.
    view.cellsToWin = open - startOpen / 4;
    view.cutter = map->GetPlayerCurrentXY();
    view.cutterPos = Flat(cutter->GetTransform().position);
    const Player::STATE state = Player::State;
    view.moving = IsSteering(state);
    view.heading = HeadingOf(state);
    view.controllable = !BaseMap::StopLogic && (state == Player::cmIdle || view.moving);
    view.cutterSpeed = EstimateCutterSpeed(view.cutterPos, view.moving);
    for (const WayNode& node : cutter->Way) {
        view.trail.push_back(node.p);
    }
    view.timeLeft = Player::TimeLeft;
    std::vector<Vec2> seen;
    for (const Ref<Balls>& ref : map->Enemys) {
        const Balls* ball = ref.Get();
        // A vanished enemy takes no index, because `seen.size()` counts only live ones. Those
        // after it then shift down by one and are compared with another enemy's old position for
        // one look.
        if (!ball) {
            continue;
        }
        BotEnemy enemy;
        enemy.motion = MotionOf(ball->KindName());
        enemy.pos = Flat(ball->GetTransform().position);
        enemy.radius = ball->Radius;
        enemy.velocity =
            EstimateVelocity(seen.size(), enemy.pos, Flat(ball->velocity), GuessSpeed(enemy.motion));
        seen.push_back(enemy.pos);
        view.enemies.push_back(enemy);
    }
    // Replaced only after the loop, since every estimate in it needs the positions of the previous
    // look.
    lastEnemyPos = std::move(seen);
    for (const GameObject* pickup : scene->FindAllWithTag("BonusTag")) {
        view.pickups.push_back({pickup->name, Flat(pickup->transform.position)});
    }
    return view;
}

// The speed from the last step when the same enemy is plainly still there; the heading carries the direction,
// so a bounce in the last frame does not fool it.
Vec2 BoardObserver::EstimateVelocity(size_t index, const Vec2& pos, const Vec2& heading,
                                     float guessSpeed) const {
    const Vec2 direction = heading.Normalized();
    if (index >= lastEnemyPos.size()) {
        return direction * guessSpeed;
    }
    const float moved = (pos - lastEnemyPos[index]).Length();
    // A jump of more than 1.5 cells is taken for a different enemy or a relocation, and almost no
    // movement says nothing about speed, so both fall back to the guess. Otherwise a move of 0.14
    // in a frame of 0.02 seconds gives 7 cells per second.
    if (moved > 1.5f || moved < 1e-4f) {
        return direction * guessSpeed;
    }
    return direction * (moved / frameTime);
}

float BoardObserver::EstimateCutterSpeed(const Vec2& pos, bool moving) {
    if (moving && lastCutterPos) {
        const float moved = (pos - *lastCutterPos).Length() / frameTime;
        // Rejects a near standstill and a jump such as a relocation, and keeps the last believable
        // speed, which starts at 10. At 0.02 seconds a frame, a move of 0.2 counts as 10, while a
        // move of 5 would be 250 and is ignored.
        if (moved > 2 && moved < 60) {
            cutterSpeed = moved;
        }
    }
    // Stored even while standing still, so the next distance covers one look and not the whole
    // pause.
    lastCutterPos = pos;
    return cutterSpeed;
}
