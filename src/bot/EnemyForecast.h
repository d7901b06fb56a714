#pragma once

#include <vector>

#include "bot/BotView.h"

// Where the enemies will be over the next seconds, as a table of the closest approach to each cell in
// each short time slot. Bouncing balls are followed off the ground; the rest go straight on, and the
// table grows a margin with time since none of it is certain.
class EnemyForecast {
public:
    static constexpr float kSlot = 0.1f;  // seconds per time slot
    static constexpr int kSlots = 100;    // ten seconds ahead
    static constexpr float kReach = 5;    // approaches further than this are not kept
    static constexpr float kFar = 99;
    static constexpr int kSubSteps = 4;  // motion steps per slot
    static constexpr float kStep = kSlot / kSubSteps;

    explicit EnemyForecast(const BotView& view);

    // The closest predicted approach (minus the margin) to `cell` between `from` and `to` seconds ahead.
    float Clearance(const Cell& cell, float from, float to) const;

    // One enemy's predicted centre every `kStep` seconds, the first being where it is now.
    static std::vector<Vec2> Path(const BotView& view, const BotEnemy& enemy);

private:
    void Mark(const Vec2& pos, int slot, float margin, float radius);
    static int SlotOf(float t);
    float& At(int cellIndex, int slot) { return table[static_cast<size_t>(cellIndex * kSlots + slot)]; }

    int width;
    int height;
    std::vector<float> table;
};
