/*
 * Each enemy gets a fresh list of legal cells, a few random draws from it and a score per draw.
 * The winning cell is written to the canvas and added to the placed list, which the spacing check
 * and the score both read for the next enemy. The order of the kinds therefore shapes the result.
 */
#include "EnemyPlacer.h"

#include "LevelRules.h"

#include <algorithm>

namespace {

constexpr int CandidatesPerEnemy = 12;

int SquaredDistance(CellPoint a, CellPoint b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

} // namespace

bool EnemyPlacer::Place(const std::vector<CellCode>& kinds) {
    for (const CellCode kind : kinds) {
        const std::vector<CellPoint> legal = LegalCells(kind);
        // Enemies placed before this failure stay on the canvas.
        if (legal.empty()) {
            return false;
        }
        CellPoint best = legal[rng.IndexBelow(legal.size())];
        for (int i = 1; i < CandidatesPerEnemy; ++i) {
            const CellPoint candidate = legal[rng.IndexBelow(legal.size())];
            // Draws may repeat a cell; the strict comparison keeps the earlier one on a tie.
            if (SquaredDistanceToNearest(candidate) > SquaredDistanceToNearest(best)) {
                best = candidate;
            }
        }
        canvas.Set(best.x, best.y, kind);
        placed.push_back(best);
    }
    return true;
}

std::vector<CellPoint> EnemyPlacer::LegalCells(CellCode kind) const {
    std::vector<CellPoint> legal;
    for (int x = 0; x < LevelCanvas::Width; ++x) {
        for (int y = 0; y < LevelCanvas::Height; ++y) {
            const CellPoint cell{x, y};
            const bool crowded = std::any_of(placed.begin(), placed.end(), [cell](CellPoint other) {
                return LevelRules::TooClose(cell, other);
            });
            if (canvas.At(cell) == CellCode::Empty && !crowded && LevelRules::FitsEnemy(canvas, cell, kind)) {
                legal.push_back(cell);
            }
        }
    }
    return legal;
}

int EnemyPlacer::SquaredDistanceToNearest(CellPoint cell) const {
    // Starting from the entry cell gives the first enemy a score too, while nothing is placed yet.
    int nearest = SquaredDistance(cell, LevelRules::EntryCell);
    for (const CellPoint other : placed) {
        nearest = std::min(nearest, SquaredDistance(cell, other));
    }
    return nearest;
}
