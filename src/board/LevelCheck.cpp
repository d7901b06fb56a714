/*
 * Tests a level's cell codes and gathers the faults in a fixed order: enemy count, open cell, edge
 * strip. Each check adds at most one fault, with any offending cells inside it. LoaderFault then
 * picks the first that blocks loading.
 */
#include "board/LevelCheck.h"

#include <algorithm>

#include "kinds/CellCodes.h"

namespace {
constexpr int kFileFilled = static_cast<int>(CellCode::Filled);

// Undoes the column-by-column order of the data: with height 48, index 50 is cell (1, 2).
Cell CellAt(size_t index, int height) {
    const int i = static_cast<int>(index);
    return {i / height, i % height};
}
}  // namespace

std::vector<LevelFault> LevelCheck::Check(const std::vector<int>& data, int width, int height) {
    std::vector<LevelFault> faults;
    CheckEnemies(data, height, faults);
    CheckOpenCell(data, faults);
    CheckStrip(data, width, height, faults);
    return faults;
}

// The result points into faults, so it holds only while that vector lives unchanged.
const LevelFault* LevelCheck::LoaderFault(const std::vector<LevelFault>& faults) {
    const auto it =
        std::find_if(faults.begin(), faults.end(), [](const LevelFault& f) { return f.refusedByLoader; });
    return it == faults.end() ? nullptr : &*it;
}

bool LevelCheck::InStrip(int x, int y, int width, int height) {
    // Distance to the nearer edge, counted from 0: at width 64, x = 63 gives 0.
    return std::min(x, width - 1 - x) < kStripWidth || std::min(y, height - 1 - y) < kStripWidth;
}

void LevelCheck::CheckEnemies(const std::vector<int>& data, int height, std::vector<LevelFault>& faults) {
    LevelFault crowded{"LevelFaultCrowded", "more than 64 enemies", true, {}};
    int enemies = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        // The count rises only on enemy codes, so just the enemies past the limit are listed.
        if (CellCodes::IsEnemy(data[i]) && ++enemies > kMaxEnemies) {
            crowded.cells.push_back(CellAt(i, height));
        }
    }
    if (!crowded.cells.empty()) {
        faults.push_back(std::move(crowded));
    }
}

void LevelCheck::CheckOpenCell(const std::vector<int>& data, std::vector<LevelFault>& faults) {
    // No trail could ever be laid, so the level could never be won.
    if (std::all_of(data.begin(), data.end(), [](int v) { return v == kFileFilled; })) {
        // Empty data also lands here, as all_of holds for no elements.
        faults.push_back({"LevelFaultNoOpenCell", "no open cell", true, {}});
    }
}

void LevelCheck::CheckStrip(const std::vector<int>& data, int width, int height,
                            std::vector<LevelFault>& faults) {
    // The false flag makes LoaderFault pass over this one.
    LevelFault open{"LevelFaultStripOpen", "the ground strip along the edges is not whole", false, {}};
    for (size_t i = 0; i < data.size(); ++i) {
        const Cell cell = CellAt(i, height);
        if (data[i] != kFileFilled && InStrip(cell.x, cell.y, width, height)) {
            open.cells.push_back(cell);
        }
    }
    if (!open.cells.empty()) {
        faults.push_back(std::move(open));
    }
}
