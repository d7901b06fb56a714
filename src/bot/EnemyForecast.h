#pragma once

#include <vector>

#include "bot/BotView.h"

// Where the enemies will be over the next seconds: the closest approach to a cell in each short time slot.
// Bouncing balls are followed off the ground; the rest go straight on, and the approach shrinks by a
// margin that grows with time since none of it is certain. Worked out only where and as far ahead as it
// is asked about, a second at a time: a plan looks at a small part of the board, mostly over its next
// few seconds.
class EnemyForecast {
public:
    static constexpr float kSlot = 0.1f;  // seconds per time slot
    static constexpr int kSlots = 100;    // ten seconds ahead
    static constexpr float kReach = 5;    // approaches further than this are not kept
    static constexpr float kFar = 99;
    static constexpr int kSubSteps = 4;  // motion steps per slot
    static constexpr float kStep = kSlot / kSubSteps;

    // Keeps `view`, which must outlive it.
    explicit EnemyForecast(const BotView& view);

    // The closest predicted approach (minus the margin) to `cell` between `from` and `to` seconds ahead.
    float Clearance(const Cell& cell, float from, float to) const;
    size_t Enemies() const { return tracks.size(); }
    // Enemy `enemy`'s predicted centre `step` steps of `kStep` from now (its last one for any step beyond).
    Vec2 Centre(size_t enemy, size_t step) const;

    // One enemy's predicted centre every `kStep` seconds, the first being where it is now.
    static std::vector<Vec2> Path(const BotView& view, const BotEnemy& enemy);
    // How fast what we know about an enemy that moves so goes stale: the margin grows by this many cells
    // a second.
    static float Drift(BotMotion motion);

private:
    static constexpr int kChunk = 10;  // slots worked out at a time
    static constexpr int kChunkSteps = kChunk * kSubSteps;

    // The cells an enemy's centre is in over a stretch of time.
    struct Box {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;

        // Is `c` within `reach` cells of the box on both axes?
        bool Near(const Cell& c, int reach) const {
            return c.x >= x0 - reach && c.x <= x1 + reach && c.y >= y0 - reach && c.y <= y1 + reach;
        }
        // The box over `cells`.
        static Box Round(const Cell* cells, size_t count);
    };
    // One enemy's path, as far as it has been followed.
    struct Track {
        BotEnemy next;             // where the path goes on from
        std::vector<Vec2> centre;  // per step
        std::vector<Cell> cells;   // per step: the cell its centre is in
        std::vector<Box> slots;
        std::vector<Box> chunks;
        float drift = 0;  // cells per second the margin grows by
        float size = 0;   // how much wider than a plain ball it is
    };

    static Track TrackOf(const BotEnemy& enemy);
    // Follows `track` on to the end of chunk `chunk`.
    void Follow(Track& track, int chunk) const;
    // The slots of `cell`, worked out up to `lastSlot` at least.
    const float* Column(const Cell& cell, int lastSlot) const;
    // Lowers the slots of chunk `chunk` in `column` to `track`'s approaches to `cell`.
    static void Approach(const Track& track, const Cell& cell, int chunk, float* column);
    static int SlotOf(float t);

    const BotView& view;
    // Worked out on demand; none of it changes what the forecast says.
    mutable std::vector<Track> tracks;
    mutable std::vector<int> columnAt;      // per cell index: where its slots start in `columns`, -1 for none
    mutable std::vector<int> columnChunks;  // per cell index: chunks of its slots worked out
    mutable std::vector<float> columns;
};
