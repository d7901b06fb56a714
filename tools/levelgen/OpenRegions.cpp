#include "OpenRegions.h"

#include <array>

namespace {

constexpr std::array<CellPoint, 4> Steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

} // namespace

OpenRegions::OpenRegions(const LevelCanvas& canvas) {
    std::vector<bool> seen(LevelCanvas::CellCount, false);
    for (int x = 0; x < LevelCanvas::Width; ++x) {
        for (int y = 0; y < LevelCanvas::Height; ++y) {
            if (canvas.IsOpen(x, y) && !seen[LevelCanvas::Index(x, y)]) {
                sizes.push_back(FloodFrom(canvas, {x, y}, seen));
            }
        }
    }
}

int OpenRegions::FloodFrom(const LevelCanvas& canvas, CellPoint start, std::vector<bool>& seen) {
    std::vector<CellPoint> pending{start};
    seen[LevelCanvas::Index(start.x, start.y)] = true;
    int size = 0;
    while (!pending.empty()) {
        const CellPoint cell = pending.back();
        pending.pop_back();
        ++size;
        for (const CellPoint step : Steps) {
            const int x = cell.x + step.x;
            const int y = cell.y + step.y;
            if (canvas.IsOpen(x, y) && !seen[LevelCanvas::Index(x, y)]) {
                seen[LevelCanvas::Index(x, y)] = true;
                pending.push_back({x, y});
            }
        }
    }
    return size;
}
