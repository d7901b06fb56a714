/*
 * Predicts enemy paths in steps of 0.025 s and turns them into a column of closest approaches for
 * each cell asked about, one value per 0.1 s slot. Clearance asks Column for the slots it needs;
 * Column has Follow extend each track and then Approach lower the slots, one chunk of ten slots at
 * a time. Tracks and columns are caches that grow inside const calls, so a repeated question costs
 * only the final minimum. A chunk has to be followed before Approach reads it, and chunks are
 * filled in order from 0.
 */
#include "bot/EnemyForecast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {
// Rounds down rather than towards zero, so x = -0.3 falls in column -1, off the board, and not in
// column 0.
Cell CellOf(const Vec2& p) {
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

// Everything off the board counts as solid, and Inside is tested first so that At is asked only
// about cells on it.
bool Solid(const BotView& view, float x, float y) {
    const Cell c = CellOf({x, y});
    return !view.Inside(c) || view.At(c) != 0;
}

// One short step of a ball in open space, turning back off ground ahead of it on either axis.
void Bounce(const BotView& view, Vec2& p, Vec2& v, float radius, float dt) {
    // The probe is the ball's leading edge after this step, one axis at a time. With radius 1, x =
    // 5 and v.x = 4 it looks at 5 + 1 + 0.1 = 6.1; if that cell is solid, v.x becomes -4 and the
    // ball moves to 4.9 in the same step.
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
    // Moves first and turns afterwards, so a centre that crosses the edge stays past it for one
    // step until the reversed velocity brings it back.
    p = p + v * dt;
    if (p.x < 0 || p.x > static_cast<float>(view.width)) {
        v.x = -v.x;
    }
    if (p.y < 0 || p.y > static_cast<float>(view.height)) {
        v.y = -v.y;
    }
}

// Moves `enemy` on from its `step`th predicted place to the next.
void Move(const BotView& view, BotEnemy& enemy, int step) {
    // A harvester turns whenever it likes: only its next step is worth following.
    constexpr int walkSteps = EnemyForecast::kSubSteps * 4;
    if (enemy.motion == BotMotion::Bouncing) {
        Bounce(view, enemy.pos, enemy.velocity, enemy.radius, EnemyForecast::kStep);
    } else if (enemy.motion == BotMotion::Rolling) {
        Roll(view, enemy.pos, enemy.velocity, EnemyForecast::kStep);
    } else if (step < walkSteps) {
        // Sixteen steps make 0.4 s; from then on the predicted place stands still while the margin
        // from Drift goes on growing.
        enemy.pos = enemy.pos + enemy.velocity * EnemyForecast::kStep;
    }
}

// The lowest of [first, end), or `kFar` for none: four at a time, as a minimum cares for no order.
float Lowest(const float* first, const float* end) {
    // Keeps four separate minima and merges them at the end; ten slots make two rounds of four,
    // and the two left over go into `low[0]`.
    std::array<float, 4> low{EnemyForecast::kFar, EnemyForecast::kFar, EnemyForecast::kFar,
                             EnemyForecast::kFar};
    for (; end - first >= 4; first += 4) {
        for (size_t k = 0; k < 4; ++k) {
            low[k] = std::min(low[k], first[k]);
        }
    }
    for (; first < end; ++first) {
        low[0] = std::min(low[0], *first);
    }
    return std::min(std::min(low[0], low[1]), std::min(low[2], low[3]));
}

}  // namespace

EnemyForecast::EnemyForecast(const BotView& v)
    : view(v), columnAt(v.cells.size(), -1), columnChunks(v.cells.size(), 0) {
    for (const BotEnemy& enemy : view.enemies) {
        tracks.push_back(TrackOf(enemy));
    }
}

// Stores each place before moving on, so the 400 entries run from now to 9.975 s ahead. It uses
// the same Move and step numbers as Follow, which keeps both predictions equal.
std::vector<Vec2> EnemyForecast::Path(const BotView& view, const BotEnemy& enemy) {
    std::vector<Vec2> path;
    path.reserve(kSlots * kSubSteps);
    BotEnemy next = enemy;
    for (int i = 0; i < kSlots * kSubSteps; ++i) {
        path.push_back(next.pos);
        Move(view, next, i);
    }
    return path;
}

// After 2 s a bouncing enemy's margin is 0.2 cells and a walking one's 1.2.
float EnemyForecast::Drift(BotMotion motion) {
    switch (motion) {
        case BotMotion::Bouncing: return 0.1f;
        case BotMotion::Rolling: return 0.3f;
        case BotMotion::Walking: return 0.6f;
    }
    return 0.25f;
}

EnemyForecast::Track EnemyForecast::TrackOf(const BotEnemy& enemy) {
    Track track;
    track.next = enemy;
    track.centre.reserve(kSlots * kSubSteps);
    track.cells.reserve(kSlots * kSubSteps);
    track.drift = Drift(enemy.motion);
    // A radius of 0.8 gives 0; a smaller one gives a negative size, which adds to the distance in
    // Approach.
    track.size = enemy.radius - 0.8f;
    return track;
}

// Reads `cells[0]` before looping, so `count` must be at least 1.
EnemyForecast::Box EnemyForecast::Box::Round(const Cell* cells, size_t count) {
    Box box{cells[0].x, cells[0].y, cells[0].x, cells[0].y};
    for (size_t i = 1; i < count; ++i) {
        box = {std::min(box.x0, cells[i].x), std::min(box.y0, cells[i].y), std::max(box.x1, cells[i].x),
               std::max(box.y1, cells[i].y)};
    }
    return box;
}

// Catches up through every chunk still lacking, because each one starts where `next` was left.
// Asked for chunk 1 on an empty track, it adds steps 0 to 39 and then 40 to 79, giving 20 slot
// boxes and 2 chunk boxes.
void EnemyForecast::Follow(Track& track, int chunk) const {
    while (static_cast<int>(track.chunks.size()) <= chunk) {
        const size_t first = track.centre.size();
        for (size_t i = first; i < first + kChunkSteps; ++i) {
            track.centre.push_back(track.next.pos);
            track.cells.push_back(CellOf(track.next.pos));
            // `i` counts from now, not from the start of the chunk, or a walking enemy would set
            // off again in each chunk.
            Move(view, track.next, static_cast<int>(i));
        }
        for (size_t slot = first; slot < track.cells.size(); slot += kSubSteps) {
            track.slots.push_back(Box::Round(&track.cells[slot], kSubSteps));
        }
        track.chunks.push_back(Box::Round(&track.cells[first], kChunkSteps));
    }
}

Vec2 EnemyForecast::Centre(size_t enemy, size_t step) const {
    const size_t last = std::min(step, static_cast<size_t>(kSlots * kSubSteps - 1));
    Track& track = tracks[enemy];
    Follow(track, static_cast<int>(last) / kChunkSteps);
    return track.centre[last];
}

const float* EnemyForecast::Column(const Cell& cell, int lastSlot) const {
    const auto index = static_cast<size_t>(view.Index(cell));
    if (columnAt[index] < 0) {
        columnAt[index] = static_cast<int>(columns.size());
        columns.resize(columns.size() + kSlots, kFar);
    }
    // Taken after the resize, which may move the storage; for the same reason the returned pointer
    // holds only until another cell gets its column.
    float* column = columns.data() + columnAt[index];
    // `done` refers to the stored count, so progress is kept for the next call. For `lastSlot` 25
    // the loop runs chunks 0 to 2 and leaves 3.
    for (int& done = columnChunks[index]; done <= lastSlot / kChunk; ++done) {
        for (Track& track : tracks) {
            Follow(track, done);
            Approach(track, cell, done, column);
        }
    }
    return column;
}

// The distance from each step's centre within reach, less the margin and the enemy's size beyond a plain
// ball's, kept per slot if closer.
void EnemyForecast::Approach(const Track& track, const Cell& cell, int chunk, float* column) {
    const int reach = static_cast<int>(kReach);
    // The chunk's box, then the slot's, then the single cell are tested, so a far enemy is
    // dismissed before any square root.
    if (!track.chunks[static_cast<size_t>(chunk)].Near(cell, reach)) {
        return;
    }
    for (size_t slot = static_cast<size_t>(chunk * kChunk); slot < static_cast<size_t>((chunk + 1) * kChunk);
         ++slot) {
        if (!track.slots[slot].Near(cell, reach)) {
            continue;
        }
        for (size_t i = slot * kSubSteps; i < (slot + 1) * kSubSteps; ++i) {
            if (std::abs(track.cells[i].x - cell.x) > reach || std::abs(track.cells[i].y - cell.y) > reach) {
                continue;
            }
            const float margin = track.drift * (static_cast<float>(i) * kStep);
            const float dx = static_cast<float>(cell.x) + 0.5f - track.centre[i].x;
            const float dy = static_cast<float>(cell.y) + 0.5f - track.centre[i].y;
            // At step 40, 1 s ahead, a bouncing ball of radius 0.8 whose centre is 3 and 4 cells
            // off gives 5 - 0.1 - 0 = 4.9.
            const float d = std::sqrt(dx * dx + dy * dy) - margin - track.size;
            column[slot] = std::min(column[slot], d);
        }
    }
}

// Times before now fall into slot 0 and times past the end into slot 99, so callers may pass a
// small negative `from`.
int EnemyForecast::SlotOf(float t) {
    return std::clamp(static_cast<int>(std::floor(t / kSlot)), 0, kSlots - 1);
}

float EnemyForecast::Clearance(const Cell& cell, float from, float to) const {
    if (!view.Inside(cell)) {
        return kFar;
    }
    const int last = SlotOf(to);
    const float* column = Column(cell, last);
    // Both end slots count in full: 0.95 to 1.25 s covers slots 9 to 12.
    return Lowest(column + SlotOf(from), column + last + 1);
}
