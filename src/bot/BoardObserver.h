#pragma once

#include <optional>
#include <vector>

#include "bot/BotView.h"

class Engine;

// Reads what is on screen into a BotView; speeds come from how far things moved since the last look.
class BoardObserver {
public:
    explicit BoardObserver(float frameSeconds) : frameTime(frameSeconds) {}

    // nullopt when the active scene holds no board and cutter.
    std::optional<BotView> Observe(const Engine& engine);

private:
    Vec2 EstimateVelocity(size_t index, const Vec2& pos, const Vec2& heading, float guessSpeed) const;
    float EstimateCutterSpeed(const Vec2& pos, bool moving);

    float frameTime;
    std::vector<Vec2> lastEnemyPos;
    std::optional<Vec2> lastCutterPos;
    float cutterSpeed = 10;
    int startOpen = -1;  // open cells at the first look, before any capture
};
