#pragma once

#include <optional>
#include <vector>

#include "bot/BotPlan.h"
#include "bot/BotView.h"
#include "bot/CapturePreview.h"
#include "bot/EnemyForecast.h"

// Plans short rectangular cuts into open space: out from the ground, across, and back, and picks the one
// that captures most per second among those no enemy is predicted to come near.
class ExcursionPlanner {
public:
    // Closer than this and a ball touches the cutter or a trail marker.
    static constexpr float kContact = 1.3f;

    ExcursionPlanner(const BotView& view, const EnemyForecast& forecast, float safeClearance);

    // From the ground, with no trail: a walk along the ground and then a cut; nullopt if none is safe.
    std::optional<BotPlan> FromGround();
    // Out in open space with a trail: the best way back to the ground (the safest if none is safe).
    std::optional<BotPlan> BackToGround();
    // Somewhere on the ground near the cutter where nothing is predicted to pass.
    BotPlan Shelter() const;
    // `plan` from its step `from` on, scored again against the current view.
    BotPlan Rescore(const BotPlan& plan, size_t from);

private:
    struct Walk {
        std::vector<int> parent;  // per cell index: the cell it was reached from, -1 for none
        std::vector<int> steps;   // per cell index: ground steps from the cutter, -1 if not reached
        std::vector<Cell> order;  // reached cells, nearest first
    };

    Walk WalkGround(int maxSteps) const;
    std::vector<Cell> RouteTo(const Walk& walk, const Cell& to) const;
    // Every cut that starts at the end of `prefix` heading `first`, each scored and kept in `best` if better.
    void TryCuts(const std::vector<Cell>& prefix, BotDir first, std::optional<BotPlan>& best);
    void FetchPickups(const Walk& walk, std::optional<BotPlan>& best);
    void CutThrough(const Walk& walk, const Cell& target, std::optional<BotPlan>& best);
    void Offer(const std::vector<Cell>& path, std::optional<BotPlan>& best);
    // Follows `d` from the end of `path` while the cells are open and free; true if it reached ground.
    bool Extend(std::vector<Cell>& path, BotDir d, int limit) const;
    void Evaluate(BotPlan& plan);
    // Stops counting once it is below `floor`: such a plan is out anyway.
    float PlanClearance(const BotPlan& plan, float floor) const;
    // What the pickups on `path` are worth, in cells.
    float PickupsNear(const std::vector<Cell>& path) const;
    // Where each enemy may be at `t`, into `cells`.
    void EnemyCellsAt(float t, std::vector<Cell>& cells) const;
    float TimeAt(size_t step) const { return static_cast<float>(step) / view.cutterSpeed; }
    bool Free(const Cell& c) const;
    void Keep(std::optional<BotPlan>& best, const BotPlan& plan) const;

    const BotView& view;
    const EnemyForecast& forecast;
    float safe;
    CapturePreview preview;
    std::vector<char> onTrail;  // per cell index
    // Kept from plan to plan so that scoring one allocates nothing.
    std::vector<Cell> closedTrail;
    std::vector<Cell> enemyCells;
    bool mustBeSafe = true;  // from the ground a cut is only worth it if it is safe
};
