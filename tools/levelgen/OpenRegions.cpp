/*
 * Labels a canvas's open cells by flood fill: the constructor scans column by column, and an open
 * cell without a label starts a new region whose index is its position in sizes.
 */
#include "OpenRegions.h"

#include <array>

namespace {

constexpr std::array<CellPoint, 4> Steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

} // namespace

OpenRegions::OpenRegions(const LevelCanvas& canvas) : labels(static_cast<std::size_t>(LevelCanvas::CellCount), NoRegion) {
    for (int x = 0; x < LevelCanvas::Width; ++x) {
        for (int y = 0; y < LevelCanvas::Height; ++y) {
            if (canvas.IsOpen(x, y) && RegionAt(x, y) == NoRegion) {
                const int label = static_cast<int>(sizes.size());
                sizes.push_back(FloodFrom(canvas, {x, y}, label));
            }
        }
    }
}

int OpenRegions::FloodFrom(const LevelCanvas& canvas, CellPoint start, int label) {
    std::vector<CellPoint> pending{start};
    // A cell is labelled when it is pushed, not when it is popped, so two neighbours cannot both
    // queue it and size counts it once.
    labels[LevelCanvas::Index(start.x, start.y)] = label;
    int size = 0;
    while (!pending.empty()) {
        const CellPoint cell = pending.back();
        pending.pop_back();
        ++size;
        for (const CellPoint step : Steps) {
            const int x = cell.x + step.x;
            const int y = cell.y + step.y;
            if (canvas.IsOpen(x, y) && RegionAt(x, y) == NoRegion) {
                labels[LevelCanvas::Index(x, y)] = label;
                pending.push_back({x, y});
            }
        }
    }
    return size;
}
