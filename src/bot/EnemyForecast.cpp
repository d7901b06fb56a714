#include "bot/EnemyForecast.h"

#include <algorithm>
#include <cmath>

namespace {

bool Solid(const BotView& view, float x, float y) {
    const Cell c{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
    return !view.Inside(c) || view.At(c) != 0;
}

// One short step of a ball in open space, turning back off ground ahead of it on either axis.
void Bounce(const BotView& view, Vec2& p, Vec2& v, float radius, float dt) {
    const float sx = v.x > 0 ? 1.0f : -1.0f;
    const float sy = v.y > 0 ? 1.0f : -1.0f;
    if (Solid(view, p.x + sx * radius + v.x * dt, p.y)) {
        v.x = -v.x;
    }
    if (Solid(view, p.x, p.y + sy * radius + v.y * dt)) {
        v.y = -v.y;
    }
    p = p + v * dt;
}

// One short step of a thing on the ground, which only the board's edge turns back.
void Roll(const BotView& view, Vec2& p, Vec2& v, float dt) {
    p = p + v * dt;
    if (p.x < 0 || p.x > static_cast<float>(view.width)) {
        v.x = -v.x;
    }
    if (p.y < 0 || p.y > static_cast<float>(view.height)) {
        v.y = -v.y;
    }
}

// How fast what we know about an enemy goes stale, in cells per second.
float Drift(BotMotion motion) {
    switch (motion) {
        case BotMotion::Bouncing: return 0.1f;
        case BotMotion::Rolling: return 0.3f;
        case BotMotion::Walking: return 0.6f;
    }
    return 0.25f;
}
}  // namespace

EnemyForecast::EnemyForecast(const BotView& view)
    : width(view.width), height(view.height), table(static_cast<size_t>(width * height * kSlots), kFar) {
    for (const BotEnemy& enemy : view.enemies) {
        const std::vector<Vec2> path = Path(view, enemy);
        for (size_t i = 0; i < path.size(); ++i) {
            const int slot = static_cast<int>(i) / kSubSteps;
            const float t = static_cast<float>(i) * kStep;
            Mark(path[i], slot, Drift(enemy.motion) * t, enemy.radius);
        }
    }
}

std::vector<Vec2> EnemyForecast::Path(const BotView& view, const BotEnemy& enemy) {
    std::vector<Vec2> path;
    path.reserve(kSlots * kSubSteps);
    Vec2 p = enemy.pos;
    Vec2 v = enemy.velocity;
    // A harvester turns whenever it likes: only its next step is worth following.
    constexpr int walkSteps = kSubSteps * 4;
    for (int i = 0; i < kSlots * kSubSteps; ++i) {
        path.push_back(p);
        if (enemy.motion == BotMotion::Bouncing) {
            Bounce(view, p, v, enemy.radius, kStep);
        } else if (enemy.motion == BotMotion::Rolling) {
            Roll(view, p, v, kStep);
        } else if (i < walkSteps) {
            p = p + v * kStep;
        }
    }
    return path;
}

// Stores the distance, less the margin and the enemy's size beyond a plain ball's, for the cells near `pos`.
void EnemyForecast::Mark(const Vec2& pos, int slot, float margin, float radius) {
    const int reach = static_cast<int>(kReach);
    const int cx = static_cast<int>(std::floor(pos.x));
    const int cy = static_cast<int>(std::floor(pos.y));
    for (int x = std::max(0, cx - reach); x <= std::min(width - 1, cx + reach); ++x) {
        for (int y = std::max(0, cy - reach); y <= std::min(height - 1, cy + reach); ++y) {
            const float dx = static_cast<float>(x) + 0.5f - pos.x;
            const float dy = static_cast<float>(y) + 0.5f - pos.y;
            const float d = std::sqrt(dx * dx + dy * dy) - margin - (radius - 0.8f);
            float& entry = At(x * height + y, slot);
            entry = std::min(entry, d);
        }
    }
}

int EnemyForecast::SlotOf(float t) {
    return std::clamp(static_cast<int>(std::floor(t / kSlot)), 0, kSlots - 1);
}

float EnemyForecast::Clearance(const Cell& cell, float from, float to) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= width || cell.y >= height) {
        return kFar;
    }
    float best = kFar;
    const size_t base = static_cast<size_t>((cell.x * height + cell.y) * kSlots);
    for (int slot = SlotOf(from); slot <= SlotOf(to); ++slot) {
        best = std::min(best, table[base + static_cast<size_t>(slot)]);
    }
    return best;
}
