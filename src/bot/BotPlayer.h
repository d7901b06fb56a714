#pragma once

#include <optional>
#include <string>

#include "bot/BoardObserver.h"
#include "bot/BotPlan.h"

class Engine;

// A computer player: looks at the board each frame and steers the cutter with the commands a swipe gives.
class BotPlayer {
public:
    // The clearance a cut must keep. Tight: a death costs a few seconds, while the clock decides most games.
    static constexpr float kSafeClearance = 1.35f;

    explicit BotPlayer(float frameTime) : observer(frameTime) {}

    // Looks and, when the cutter should change course, sends it one move command.
    void Play(Engine& engine);
    // Looks and says the move command to send now, if any, without sending it.
    std::optional<std::string> Look(const Engine& engine);
    // The command for this view, or nothing to keep going as it is.
    std::optional<std::string> Decide(const BotView& view);

private:
    std::optional<std::string> Follow(const BotView& view);
    void PlanFromGround(const BotView& view);
    void PlanWayBack(const BotView& view);
    bool PlanStillGood(const BotView& view);

    BoardObserver observer;
    std::optional<BotPlan> plan;
    size_t cursor = 0;
    long frame = 0;
    long lastCheck = 0;
    long restUntil = 0;
};
