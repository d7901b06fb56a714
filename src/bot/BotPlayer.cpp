/*
 * Steers the cutter by keeping one plan and turning it into at most one command per look. Decide
 * drops a plan that can no longer be used, makes a new one if there is none, and lets Follow
 * compare the route with the cutter's cell. Time is counted in calls of Decide, so it should run
 * once per frame. `cursor` is the place reached on the current plan and must go back to 0 with
 * each new one.
 */
#include "bot/BotPlayer.h"

#include "bot/EnemyForecast.h"
#include "bot/ExcursionPlanner.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {
// Frames between second looks at a plan being followed.
constexpr long kCheckEvery = 3;
// Frames to wait on the ground when no cut is safe before looking again.
constexpr long kRestFrames = 8;
// A plan whose catch shrank below this share of what it promised is dropped.
constexpr float kKeepShare = 0.6f;

std::optional<BotDir> DirectionTo(const Cell& from, const Cell& to) {
    for (const BotDir d : {BotDir::Left, BotDir::Right, BotDir::Up, BotDir::Down}) {
        if (Step(from, d) == to) {
            return d;
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> BotPlayer::Look(const Engine& engine) {
    const std::optional<BotView> view = observer.Observe(engine);
    return view ? Decide(*view) : std::nullopt;
}

void BotPlayer::Play(Engine& engine) {
    const std::optional<std::string> command = Look(engine);
    Scene* scene = engine.ActiveScene();
    GameObject* cutter = scene ? scene->FindWithTag("Player") : nullptr;
    if (command && cutter) {
        cutter->SendMessage("AcceptMoveCmd", *command);
    }
}

std::optional<std::string> BotPlayer::Decide(const BotView& view) {
    ++frame;
    // Any plan is void once the cutter stops taking commands, as it may be somewhere else when
    // control returns.
    if (!view.controllable) {
        plan.reset();
        return std::nullopt;
    }
    // The trail is tested too, because the cutter counts as out for as long as a trail is left,
    // whatever cell it is on.
    const bool out = !view.trail.empty() || view.Open(view.cutter);
    if (plan && frame - lastCheck >= kCheckEvery && !PlanStillGood(view)) {
        plan.reset();
    }
    if (!plan) {
        // The rest period applies only on the ground. Out in the open a way back is looked for on
        // every frame that has no plan.
        if (out) {
            PlanWayBack(view);
        } else if (frame >= restUntil) {
            PlanFromGround(view);
        }
    }
    return Follow(view);
}

bool BotPlayer::PlanStillGood(const BotView& view) {
    lastCheck = frame;
    const bool out = !view.trail.empty() || view.Open(view.cutter);
    const float safe = kSafeClearance;
    const EnemyForecast forecast(view);
    ExcursionPlanner planner(view, forecast, safe);
    const BotPlan rest = planner.Rescore(*plan, cursor);
    // The bar depends on what giving up would mean. Once out, the route is kept unless contact is
    // predicted; a shelter move needs a little more room than that; a cut not yet begun must keep
    // the full clearance and most of its catch. If it promised 50 cells, 29 drops it and 31 keeps
    // it.
    if (out) {
        return rest.clearance >= ExcursionPlanner::kContact;
    }
    if (plan->gain == 0) {  // sheltering
        return rest.clearance >= ExcursionPlanner::kContact + 0.3f;
    }
    return rest.clearance >= safe &&
           static_cast<float>(rest.gain) >= kKeepShare * static_cast<float>(plan->gain);
}

void BotPlayer::PlanFromGround(const BotView& view) {
    const EnemyForecast forecast(view);
    ExcursionPlanner planner(view, forecast, kSafeClearance);
    plan = planner.FromGround();
    // With no cut to make, the bot moves to shelter if the planner offers a route. If there is
    // none, or it ends early, no new search is made from the ground until 8 frames have passed.
    if (!plan) {
        plan = planner.Shelter();
        restUntil = frame + kRestFrames;
    }
    cursor = 0;
    lastCheck = frame;
}

void BotPlayer::PlanWayBack(const BotView& view) {
    const EnemyForecast forecast(view);
    ExcursionPlanner planner(view, forecast, kSafeClearance);
    plan = planner.BackToGround();
    cursor = 0;
    lastCheck = frame;
}

std::optional<std::string> BotPlayer::Follow(const BotView& view) {
    if (!plan) {
        return std::nullopt;
    }
    const std::vector<Cell>& path = plan->path;
    size_t found = path.size();
    // The cutter may cross more than one cell between looks, so with `cursor` at 5 the cells 5 to
    // 8 are tried. The search never goes backwards, and its short reach avoids jumping far ahead
    // on a route that visits a cell twice.
    for (size_t i = cursor; i < path.size() && i <= cursor + 3; ++i) {
        if (path[i] == view.cutter) {
            found = i;
            break;
        }
    }
    if (found == path.size()) {
        plan.reset();  // off the route: think again next frame
        return std::nullopt;
    }
    cursor = found;
    // The route is used up. Stop is sent only on ground, so a cutter that is still out keeps
    // moving until the next frame plans its way back.
    if (cursor + 1 >= path.size()) {
        plan.reset();
        return view.moving && view.Ground(view.cutter) ? std::optional<std::string>("Stop") : std::nullopt;
    }
    const std::optional<BotDir> d = DirectionTo(path[cursor], path[cursor + 1]);
    // Two cells in a row that are not direct neighbours give no direction, and the plan is
    // dropped.
    if (!d) {
        plan.reset();
        return std::nullopt;
    }
    // Already going the right way, so silence keeps the course and the same command is not sent
    // every frame.
    if (view.moving && view.heading == *d) {
        return std::nullopt;
    }
    return std::string(CommandOf(*d));
}
