/*
 * Computes the whole layout in one pass, with no state kept between calls. The width comes first
 * and settles the columns and whether totals and footer fit in a row; the height that stacking
 * costs then settles the rows. Only after that is the plate's height known, and with it the top
 * edge from which the parts are placed downwards.
 */
#include "ui/ScoresLayout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kUnit = ScoresLayout::kUnit;
constexpr float kMargin = kUnit;  // between the plate and the window's edge
constexpr float kWidest = 118 * kUnit;
constexpr float kPitchX = 19 * kUnit;
constexpr float kPitchY = 9.5f * kUnit;
constexpr float kTilesInset = 5 * kUnit;  // the plate's edges beside the outer columns
constexpr float kTotalsRow = 108 * kUnit;
constexpr float kTotalPitch = 36 * kUnit;
constexpr float kTotalLine = 10 * kUnit;  // one total, caption over value
constexpr float kFooterLine = 10.5f * kUnit;
constexpr float kPagerX = -42 * kUnit;
constexpr float kArrowApart = 5 * kUnit;  // from the page number's centre to an arrow's near edge
// The plate's height but for its tile rows: title, totals in one row, footer in one row, edges.
constexpr float kFrameHeight = 30.5f * kUnit;
constexpr float kTitleDown = 5 * kUnit;
constexpr float kGridDown = 23.5f * kUnit;
constexpr float kTextInset = 2 * kUnit;

// n items need n * pitch - gap, as the last one has no gap after it. At the widest plate, 944, the
// columns come to (944 - 40 + 8) / 152 = 6.
int Fitting(float room, float pitch, float gap) {
    return static_cast<int>(std::floor((room + gap) / pitch));
}
}  // namespace

ScoresLayout ScoresLayout::On(const Vec2& canvas, float button, int maxTiles) {
    ScoresLayout l;
    const Vec2 room{canvas.x - 2 * kMargin, canvas.y - 2 * kMargin};
    const float width = std::min(room.x, kWidest);
    l.columns = std::clamp(Fitting(width - kTilesInset, kPitchX, kPitchX - kTileW), 1, kMaxColumns);
    const bool totalsInRow = width >= kTotalsRow;
    const float arrowOut = button / 2 + kArrowApart;
    // The close button stays in the middle and the pager left of it, so half the plate must hold
    // the pager's far arrow and a margin. With a button of 48 that is 336 + 64 + 24 + 8 = 432, a
    // width of 864.
    const bool footerInRow = width / 2 >= -kPagerX + arrowOut + button / 2 + kMargin;
    const float totalsExtra = totalsInRow ? 0 : 2 * kTotalLine;
    const float extra = totalsExtra + (footerInRow ? 0 : kFooterLine);
    const int rowsFit = Fitting(room.y - kFrameHeight - extra, kPitchY, 0);
    // Rows are whole: 12 tiles at 5 columns allow 2 rows. The inner max keeps the upper bound from
    // falling below 1, which clamp requires.
    l.rows = std::clamp(rowsFit, 1, std::max(1, maxTiles / l.columns));
    l.plate = {width, kFrameHeight + extra + static_cast<float>(l.rows) * kPitchY};

    const float top = l.plate.y / 2;
    l.title = top - kTitleDown;
    l.textWidth = width - 2 * kTextInset;
    for (size_t i = 0; i < l.captions.size(); ++i) {
        const float at = static_cast<float>(i);
        // In a row the totals stand at -288, 0 and 288; stacked, each is one line below the last.
        const Vec2 from = totalsInRow ? Vec2{(at - 1) * kTotalPitch, 0} : Vec2{0, -at * kTotalLine};
        l.captions[i] = from + Vec2{0, top - 10.5f * kUnit};
        l.values[i] = from + Vec2{0, top - 15 * kUnit};
    }
    const float gridTop = top - kGridDown - totalsExtra;
    for (int r = 0; r < l.rows; ++r) {
        for (int c = 0; c < l.columns; ++c) {
            // Centres the columns on the plate: four of them stand at -228, -76, 76 and 228.
            const float x = (static_cast<float>(c) - static_cast<float>(l.columns - 1) / 2) * kPitchX;
            l.tiles.push_back({x, gridTop - static_cast<float>(r) * kPitchY});
        }
    }
    const float lastRow = gridTop - static_cast<float>(l.rows - 1) * kPitchY;
    l.note = {0, (gridTop + lastRow) / 2 + 1.5f * kUnit};
    const float footer = lastRow - kFooterLine;
    l.page = footerInRow ? Vec2{kPagerX, footer} : Vec2{0, footer};
    l.close = footerInRow ? Vec2{0, footer} : Vec2{0, footer - kFooterLine};
    l.button = button;
    l.prev = l.page - Vec2{arrowOut, 0};
    l.next = l.page + Vec2{arrowOut, 0};
    return l;
}
