#pragma once

#include <array>
#include <vector>

#include "platform/Vec.h"

// Where the scores screen's parts stand on a canvas of the given size (reference pixels): the plate as
// wide as the canvas allows up to its own width, as many tile columns as it holds and as many rows as fit
// under the totals, the totals and the footer each stacked where the plate is too narrow for one row.
// Offsets are from the plate's centre, y up.
struct ScoresLayout {
    static constexpr float kUnit = 8;
    static constexpr int kMaxColumns = 6;
    static constexpr float kTileW = 18 * kUnit;
    static constexpr float kTileH = 8.5f * kUnit;

    int columns = 1;
    int rows = 1;
    Vec2 plate;
    float title = 0;
    float textWidth = 0;  // of the title and the note, inside the plate
    std::array<Vec2, 3> captions;
    std::array<Vec2, 3> values;
    std::vector<Vec2> tiles;  // a page's worth, in reading order
    Vec2 note;
    float button = 0;  // the page arrows' size
    Vec2 prev;
    Vec2 next;
    Vec2 page;
    Vec2 close;

    // `button` is the page arrows' size; `maxTiles` the tiles a page may hold at most.
    static ScoresLayout On(const Vec2& canvas, float button, int maxTiles);
};
