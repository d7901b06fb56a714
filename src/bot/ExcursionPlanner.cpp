#include "bot/ExcursionPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <utility>

namespace {
constexpr std::array<BotDir, 4> kDirs{BotDir::Left, BotDir::Right, BotDir::Up, BotDir::Down};
// How far along and across a cut may go before it turns; more choices near, fewer far.
constexpr std::array<int, 9> kLengths{1, 2, 4, 7, 11, 16, 23, 32, 45};
constexpr int kLongestLeg = 70;
constexpr int kGroundReach = 26;
// Pickups are worth a longer walk than a cut start is: anywhere on the ground the cutter can reach.
constexpr int kPickupReach = 120;
constexpr int kShelterReach = 16;
// Balls cannot come onto the ground, so a cell there is that much safer than its raw distance says.
constexpr float kGroundBonus = 0.4f;
// A cut that wins the level is worth more than its cells: it ends the race against the clock.
constexpr float kFinishBonus = 4;

// What a pickup is worth in captured cells: time is what runs out (and the clock holds at most a minute),
// slower enemies for ten seconds make every cut safer, a faster cutter makes it quicker.
float PickupWorth(const std::string& kind, float timeLeft) {
    if (kind == "TimeBonus") {
        // About what the cutter captures in the seconds it adds (the clock holds at most a minute);
        // with the clock nearly out those seconds are all that is left to win with.
        const float urgency = timeLeft < 20 ? 2.0f : 1.0f;
        return 20 * std::clamp(60 - timeLeft, 0.0f, 10.0f) * urgency;
    }
    static const std::array<std::pair<const char*, float>, 4> kWorth{
        {{"SlowBonus", 80}, {"AcceletateBonus", 60}, {"LifeBonus", 40}, {"RandomBonus", 20}}};
    for (const auto& [name, worth] : kWorth) {
        if (kind == name) {
            return worth;
        }
    }
    return 0;
}

std::array<BotDir, 2> Across(BotDir d) {
    if (d == BotDir::Left || d == BotDir::Right) {
        return {BotDir::Up, BotDir::Down};
    }
    return {BotDir::Left, BotDir::Right};
}

bool IsLength(int n) {
    return std::find(kLengths.begin(), kLengths.end(), n) != kLengths.end();
}

// The cells whose centres lie within reach of a pickup resting at `p`.
std::array<Cell, 4> CellsAround(const Vec2& p) {
    const int x = static_cast<int>(std::lround(p.x));
    const int y = static_cast<int>(std::lround(p.y));
    return {Cell{x - 1, y - 1}, Cell{x, y - 1}, Cell{x - 1, y}, Cell{x, y}};
}
}  // namespace

ExcursionPlanner::ExcursionPlanner(const BotView& v, const EnemyForecast& f, float safeClearance)
    : view(v), forecast(f), safe(safeClearance), preview(v), onTrail(v.cells.size(), 0) {
    for (const Cell& c : view.trail) {
        onTrail[static_cast<size_t>(view.Index(c))] = 1;
    }
}

std::optional<BotPlan> ExcursionPlanner::FromGround() {
    mustBeSafe = true;
    const Walk walk = WalkGround(view.pickups.empty() ? kGroundReach : kPickupReach);
    std::optional<BotPlan> best;
    for (const Cell& g : walk.order) {
        const int steps = walk.steps[static_cast<size_t>(view.Index(g))];
        if (steps > kGroundReach) {
            break;  // the walk is nearest first
        }
        // Near cells all count; further out every third is plenty, as the cuts from neighbours look alike.
        if (steps > 3 && steps % 3 != 0) {
            continue;
        }
        std::vector<Cell> prefix;
        for (const BotDir d : kDirs) {
            if (!Free(Step(g, d))) {
                continue;
            }
            if (prefix.empty()) {
                prefix = RouteTo(walk, g);
            }
            TryCuts(prefix, d, best);
        }
    }
    FetchPickups(walk, best);
    return best;
}

// Walks along the ground to pick up what lies there, or cuts out through it when it lies in open space.
void ExcursionPlanner::FetchPickups(const Walk& walk, std::optional<BotPlan>& best) {
    for (const BotPickup& pickup : view.pickups) {
        for (const Cell& c : CellsAround(pickup.pos)) {
            if (view.Inside(c) && walk.steps[static_cast<size_t>(view.Index(c))] > 0) {
                Offer(RouteTo(walk, c), best);
                break;
            }
            if (Free(c)) {
                CutThrough(walk, c, best);
            }
        }
    }
}

// Every cut whose first leg starts on reachable ground straight in line with `target` and runs over it.
void ExcursionPlanner::CutThrough(const Walk& walk, const Cell& target, std::optional<BotPlan>& best) {
    for (const BotDir d : kDirs) {
        Cell g = target;
        while (Free(g)) {
            g = Step(g, d);
        }
        if (view.Ground(g) && walk.steps[static_cast<size_t>(view.Index(g))] >= 0) {
            TryCuts(RouteTo(walk, g), Reverse(d), best);
        }
    }
}

std::optional<BotPlan> ExcursionPlanner::BackToGround() {
    mustBeSafe = false;
    std::optional<BotPlan> best;
    const std::vector<Cell> prefix{view.cutter};
    const std::array<BotDir, 2> across = Across(view.heading);
    for (const BotDir d : {view.heading, across[0], across[1]}) {
        TryCuts(prefix, d, best);
    }
    return best;
}

void ExcursionPlanner::TryCuts(const std::vector<Cell>& prefix, BotDir first, std::optional<BotPlan>& best) {
    std::vector<Cell> out = prefix;
    for (int a = 1; a <= kLongestLeg; ++a) {
        if (Extend(out, first, 1)) {
            Offer(out, best);  // straight across to the ground
            return;
        }
        if (static_cast<int>(out.size()) != static_cast<int>(prefix.size()) + a) {
            return;  // blocked by the trail or the board's edge
        }
        if (!IsLength(a)) {
            continue;
        }
        for (const BotDir side : Across(first)) {
            std::vector<Cell> across = out;
            for (int b = 1; b <= kLongestLeg; ++b) {
                if (Extend(across, side, 1)) {
                    Offer(across, best);
                    break;
                }
                if (static_cast<int>(across.size()) != static_cast<int>(out.size()) + b) {
                    break;
                }
                if (!IsLength(b)) {
                    continue;
                }
                std::vector<Cell> back = across;
                if (Extend(back, Reverse(first), kLongestLeg)) {
                    Offer(back, best);
                }
            }
        }
    }
}

bool ExcursionPlanner::Extend(std::vector<Cell>& path, BotDir d, int limit) const {
    for (int i = 0; i < limit; ++i) {
        const Cell next = Step(path.back(), d);
        if (view.Ground(next)) {
            path.push_back(next);
            return true;
        }
        if (!Free(next)) {
            return false;
        }
        path.push_back(next);
    }
    return false;
}

void ExcursionPlanner::Offer(const std::vector<Cell>& path, std::optional<BotPlan>& best) {
    BotPlan plan;
    plan.path = path;
    Evaluate(plan);
    Keep(best, plan);
}

void ExcursionPlanner::Keep(std::optional<BotPlan>& best, const BotPlan& plan) const {
    const bool planSafe = plan.clearance >= safe;
    if (mustBeSafe && (!planSafe || plan.score <= 0)) {
        return;
    }
    if (!best) {
        best = plan;
        return;
    }
    const bool bestSafe = best->clearance >= safe;
    if (planSafe != bestSafe) {
        if (planSafe) {
            best = plan;
        }
        return;
    }
    if (planSafe ? plan.score > best->score : plan.clearance > best->clearance) {
        best = plan;
    }
}

void ExcursionPlanner::Evaluate(BotPlan& plan) {
    plan.clearance = PlanClearance(plan, mustBeSafe ? safe : -EnemyForecast::kFar);
    if (mustBeSafe && plan.clearance < safe) {
        return;
    }
    closedTrail = view.trail;
    for (const Cell& c : plan.path) {
        if (view.Open(c)) {
            closedTrail.push_back(c);
        }
    }
    const float end = TimeAt(plan.path.size() - 1);
    EnemyCellsAt(end, enemyCells);
    plan.gain = closedTrail.empty() ? 0 : preview.Gain(closedTrail, enemyCells);
    const float finish = plan.gain >= view.cellsToWin ? kFinishBonus : 1.0f;
    const float worth = static_cast<float>(plan.gain) * finish + PickupsNear(plan.path);
    const float risk = std::clamp((plan.clearance - kContact) / 0.6f, 0.1f, 1.0f);
    plan.score = worth / (end + 0.4f) * risk;
}

float ExcursionPlanner::PlanClearance(const BotPlan& plan, float floor) const {
    const float end = TimeAt(plan.path.size() - 1);
    float least = EnemyForecast::kFar;
    for (const Cell& c : view.trail) {
        least = std::min(least, forecast.Clearance(c, 0, end + 0.25f));
    }
    for (size_t i = 0; i < plan.path.size() && least >= floor; ++i) {
        const Cell& c = plan.path[i];
        const float t = TimeAt(i);
        if (view.Open(c)) {
            least = std::min(least, forecast.Clearance(c, t - 0.1f, end + 0.25f));
        } else {
            const float until = i + 1 == plan.path.size() ? t + 0.6f : t + 0.25f;
            least = std::min(least, forecast.Clearance(c, t - 0.15f, until) + kGroundBonus);
        }
    }
    return least;
}

float ExcursionPlanner::PickupsNear(const std::vector<Cell>& path) const {
    float worth = 0;
    for (const BotPickup& pickup : view.pickups) {
        const Vec2& p = pickup.pos;
        const bool near = std::any_of(path.begin(), path.end(), [&p](const Cell& c) {
            return (Vec2{static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f} - p).Length() < 0.9f;
        });
        worth += near ? PickupWorth(pickup.kind, view.timeLeft) : 0;
    }
    return worth;
}

// Where each enemy may be when the trail closes: a little before, then, and a little after.
void ExcursionPlanner::EnemyCellsAt(float t, std::vector<Cell>& cells) const {
    cells.clear();
    for (size_t enemy = 0; enemy < forecast.Enemies(); ++enemy) {
        for (const float dt : {-0.3f, 0.0f, 0.3f}) {
            const Vec2 p =
                forecast.Centre(enemy, static_cast<size_t>(std::max(0.0f, (t + dt) / EnemyForecast::kStep)));
            cells.push_back({static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))});
        }
    }
}

bool ExcursionPlanner::Free(const Cell& c) const {
    return view.Open(c) && !onTrail[static_cast<size_t>(view.Index(c))];
}

ExcursionPlanner::Walk ExcursionPlanner::WalkGround(int maxSteps) const {
    Walk walk{std::vector<int>(view.cells.size(), -1), std::vector<int>(view.cells.size(), -1), {}};
    if (!view.Ground(view.cutter)) {
        return walk;
    }
    std::deque<Cell> queue{view.cutter};
    walk.steps[static_cast<size_t>(view.Index(view.cutter))] = 0;
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        walk.order.push_back(c);
        const int steps = walk.steps[static_cast<size_t>(view.Index(c))];
        if (steps >= maxSteps) {
            continue;
        }
        for (const BotDir d : kDirs) {
            const Cell n = Step(c, d);
            if (!view.Ground(n) || walk.steps[static_cast<size_t>(view.Index(n))] >= 0) {
                continue;
            }
            walk.steps[static_cast<size_t>(view.Index(n))] = steps + 1;
            walk.parent[static_cast<size_t>(view.Index(n))] = view.Index(c);
            queue.push_back(n);
        }
    }
    return walk;
}

std::vector<Cell> ExcursionPlanner::RouteTo(const Walk& walk, const Cell& to) const {
    std::vector<Cell> route{to};
    for (int i = walk.parent[static_cast<size_t>(view.Index(to))]; i >= 0;
         i = walk.parent[static_cast<size_t>(i)]) {
        route.push_back({i / view.height, i % view.height});
    }
    std::reverse(route.begin(), route.end());
    return route;
}

BotPlan ExcursionPlanner::Shelter() const {
    const Walk walk = WalkGround(kShelterReach);
    BotPlan best;
    best.path = {view.cutter};
    best.clearance = -EnemyForecast::kFar;
    for (const Cell& g : walk.order) {
        BotPlan plan;
        plan.path = RouteTo(walk, g);
        float least = EnemyForecast::kFar;
        for (size_t i = 0; i < plan.path.size(); ++i) {
            const float t = TimeAt(i);
            const float until = i + 1 == plan.path.size() ? t + 2.0f : t + 0.25f;
            least = std::min(least, forecast.Clearance(plan.path[i], t - 0.15f, until));
        }
        plan.clearance = least;
        // A step further is only worth it for a clearly safer place.
        if (least > best.clearance + 0.3f) {
            best = plan;
        }
    }
    return best;
}

BotPlan ExcursionPlanner::Rescore(const BotPlan& plan, size_t from) {
    mustBeSafe = false;
    BotPlan rest;
    rest.path.assign(plan.path.begin() + static_cast<std::ptrdiff_t>(std::min(from, plan.path.size() - 1)),
                     plan.path.end());
    Evaluate(rest);
    return rest;
}
