/*
 * Collects every way in which one level, or a whole set, breaks the numbers in LevelRules, as text
 * messages. A canvas passes through seven independent checks that append to one shared list and
 * never stop each other, so a single run reports all findings together. The set check repeats this
 * for each level and then compares levels, pair by pair for layout and in runs of ten for open
 * area. A level's number comes from its position in the vector, so the order matters. Nothing is
 * kept between calls, and the canvases are only read.
 */
#include "LevelValidator.h"

#include "LevelRules.h"
#include "OpenRegions.h"

#include <numeric>

namespace {

std::string CellName(int x, int y) {
    std::string name = "(";
    name += std::to_string(x) + ", " + std::to_string(y) + ")";
    return name;
}

std::string KindName(CellCode kind) {
    switch (kind) {
    case CellCode::Ball: return "ball";
    case CellCode::HeavyBall: return "heavy ball";
    case CellCode::Harvester: return "harvester";
    case CellCode::SuperBall: return "super ball";
    default: return "code " + std::to_string(static_cast<int>(kind));
    }
}

// Takes MaxOpenCells as the whole area inside the strip, so the rest of the board is the strip.
// Changing MaxOpenCells therefore also shifts every obstacle count in CheckObstacleRamp.
int StripCellCount() { return LevelCanvas::CellCount - LevelRules::MaxOpenCells; }

} // namespace

std::vector<std::string> LevelValidator::CheckLevel(int level, const LevelCanvas& canvas) const {
    Messages problems;
    CheckCodes(canvas, problems);
    CheckStrip(canvas, problems);
    CheckOpenArea(canvas, problems);
    CheckEntryLane(canvas, problems);
    CheckEnemyPlacement(canvas, problems);
    CheckEnemyRamp(level, canvas, problems);
    CheckObstacleRamp(level, canvas, problems);
    // The checks above write their messages without a level number, and it is put in front here. A
    // new check has to run before this loop and must not add the prefix itself.
    const std::string prefix = "level " + std::to_string(level) + ": ";
    for (std::string& problem : problems) {
        problem.insert(0, prefix);
    }
    return problems;
}

std::vector<std::string> LevelValidator::CheckSet(const std::vector<LevelCanvas>& levels) const {
    Messages problems;
    if (levels.size() != LevelRules::LevelCount) {
        problems.push_back("expected " + std::to_string(LevelRules::LevelCount) + " levels, got " +
                           std::to_string(levels.size()));
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Messages own = CheckLevel(static_cast<int>(i) + 1, levels[i]);
        problems.insert(problems.end(), own.begin(), own.end());
    }
    // These two write "level N:" themselves, because their findings never pass through the prefix
    // loop in CheckLevel.
    CheckDistinct(levels, problems);
    CheckShrinking(levels, problems);
    return problems;
}

void LevelValidator::CheckCodes(const LevelCanvas& canvas, Messages& problems) {
    for (int x = 0; x < LevelCanvas::Width; ++x) {
        for (int y = 0; y < LevelCanvas::Height; ++y) {
            const int value = static_cast<int>(canvas.At(x, y));
            if (!CellCodes::IsKnown(value)) {
                problems.push_back("unknown code " + std::to_string(value) + " at " + CellName(x, y));
            }
        }
    }
}

void LevelValidator::CheckStrip(const LevelCanvas& canvas, Messages& problems) {
    for (int x = 0; x < LevelCanvas::Width; ++x) {
        for (int y = 0; y < LevelCanvas::Height; ++y) {
            if (LevelRules::InStrip(x, y) && canvas.At(x, y) != CellCode::Filled) {
                problems.push_back("border strip is open at " + CellName(x, y));
            }
        }
    }
}

void LevelValidator::CheckOpenArea(const LevelCanvas& canvas, Messages& problems) {
    const OpenRegions regions(canvas);
    const std::size_t count = regions.Sizes().size();
    // Anything but one region fails, including none at all. With two, part of the field could not
    // be reached from the other.
    if (count != 1) {
        problems.push_back("open area falls into " + std::to_string(count) + " regions, not one");
    }
    const int open = canvas.OpenCellCount();
    if (open < LevelRules::MinOpenCells || open > LevelRules::MaxOpenCells) {
        problems.push_back(std::to_string(open) + " open cells, outside " +
                           std::to_string(LevelRules::MinOpenCells) + ".." +
                           std::to_string(LevelRules::MaxOpenCells));
    }
}

void LevelValidator::CheckEntryLane(const LevelCanvas& canvas, Messages& problems) {
    const CellPoint entry = LevelRules::EntryCell;
    for (int y = entry.y; y <= LevelRules::EntryLaneTop; ++y) {
        // Only filled cells block the lane. An enemy standing in it is not reported here, since
        // distance from the entry is tested in CheckEnemyPlacement.
        if (canvas.At(entry.x, y) == CellCode::Filled) {
            problems.push_back("entry lane is filled at " + CellName(entry.x, y));
        }
    }
}

void LevelValidator::CheckEnemyPlacement(const LevelCanvas& canvas, Messages& problems) {
    const std::vector<CellPoint> enemies = canvas.EnemyCells();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const CellPoint cell = enemies[i];
        const CellCode kind = canvas.At(cell);
        const std::string where = KindName(kind) + " at " + CellName(cell.x, cell.y);
        if (!LevelRules::HasOpenBlock(canvas, cell, LevelRules::ClearanceFor(kind))) {
            problems.push_back(where + " has filled cells around it");
        }
        if (LevelRules::NearEntry(cell)) {
            problems.push_back(where + " is within " + std::to_string(LevelRules::EntryClearance) +
                               " cells of the entry");
        }
        // Starting at i + 1 visits each pair once, so two crowded enemies give one message, worded
        // from the one that EnemyCells lists first.
        for (std::size_t j = i + 1; j < enemies.size(); ++j) {
            if (LevelRules::TooClose(cell, enemies[j])) {
                problems.push_back(where + " is not " + std::to_string(LevelRules::MinEnemySpacing) +
                                   " cells apart from the enemy at " + CellName(enemies[j].x, enemies[j].y));
            }
        }
    }
}

void LevelValidator::CheckEnemyRamp(int level, const LevelCanvas& canvas, Messages& problems) {
    int total = 0;
    int kinds = 0;
    for (const CellCode kind : CellCodes::kEnemies) {
        const int count = canvas.Count(kind);
        total += count;
        // Counts a kind once, however many of it there are: four balls and one harvester make a
        // total of 5 but only 2 kinds, too few from level 80 on.
        kinds += count > 0 ? 1 : 0;
        if (count > 0 && level < LevelRules::FirstLevelFor(kind)) {
            problems.push_back(KindName(kind) + " appears before level " +
                               std::to_string(LevelRules::FirstLevelFor(kind)));
        }
    }
    const LevelRules::CountRange range = LevelRules::EnemyCountRange(level);
    if (total < range.min || total > range.max) {
        problems.push_back("enemy count " + std::to_string(total) + " outside " + std::to_string(range.min) +
                           ".." + std::to_string(range.max));
    }
    if (level >= LevelRules::FirstMixedLevel && kinds < LevelRules::MinMixedKinds) {
        problems.push_back("enemy kinds: " + std::to_string(kinds) + ", needs at least " +
                           std::to_string(LevelRules::MinMixedKinds));
    }
}

void LevelValidator::CheckObstacleRamp(int level, const LevelCanvas& canvas, Messages& problems) {
    // What remains after the strip's share is obstacle. With an intact strip, 36 filled cells
    // inside it pass at level 10, where up to 100 are allowed, but fail at level 11, which needs
    // 40. An opened strip cell would lower the number by one.
    const int obstacleCells = canvas.Count(CellCode::Filled) - StripCellCount();
    if (level < LevelRules::FirstObstacleLevel && obstacleCells > LevelRules::MaxOpenBoardNotchCells) {
        problems.push_back("an open board may fill at most " +
                           std::to_string(LevelRules::MaxOpenBoardNotchCells) +
                           " cells inside the strip, has " + std::to_string(obstacleCells));
    }
    if (level >= LevelRules::FirstObstacleLevel && obstacleCells < LevelRules::MinObstacleCells) {
        problems.push_back("needs at least " + std::to_string(LevelRules::MinObstacleCells) +
                           " obstacle cells, has " + std::to_string(obstacleCells));
    }
}

void LevelValidator::CheckDistinct(const std::vector<LevelCanvas>& levels, Messages& problems) {
    for (std::size_t a = 0; a < levels.size(); ++a) {
        // Compares each pair once, which makes 4005 comparisons for 90 levels. The required
        // difference is looked up per pair, and the message is filed under the later level.
        for (std::size_t b = a + 1; b < levels.size(); ++b) {
            const int levelA = static_cast<int>(a) + 1;
            const int levelB = static_cast<int>(b) + 1;
            const int difference = levels[a].LayoutDifference(levels[b]);
            const int required = LevelRules::RequiredDifference(levelA, levelB);
            if (difference < required) {
                problems.push_back("level " + std::to_string(levelB) + ": layout differs from level " +
                                   std::to_string(levelA) + " in " + std::to_string(difference) +
                                   " cells, needs " + std::to_string(required));
            }
        }
    }
}

// The mean open area of each run of ten levels (11-20, 21-30, ...) must not grow.
void LevelValidator::CheckShrinking(const std::vector<LevelCanvas>& levels, Messages& problems) {
    constexpr int runLength = 10;
    // The first run has no predecessor, so it is measured against the largest open area a level
    // may have.
    double previousMean = LevelRules::MaxOpenCells;
    // Only full runs count: with 25 levels just 11-20 is looked at, while 90 levels end exactly
    // with 81-90. The bound also keeps begin + runLength inside the vector.
    for (int first = LevelRules::FirstObstacleLevel; first + runLength - 1 <= static_cast<int>(levels.size());
         first += runLength) {
        const auto begin = levels.begin() + (first - 1);
        const int total =
            std::accumulate(begin, begin + runLength, 0,
                            [](int sum, const LevelCanvas& canvas) { return sum + canvas.OpenCellCount(); });
        const double mean = static_cast<double>(total) / runLength;
        if (mean > previousMean) {
            problems.push_back("level " + std::to_string(first) + ": levels " + std::to_string(first) + "-" +
                               std::to_string(first + runLength - 1) + " have more open area on average (" +
                               std::to_string(static_cast<int>(mean)) + ") than the ten before");
        }
        // Updated even after a failure, so each run is held to its direct predecessor and not to
        // the best one so far.
        previousMean = mean;
    }
}
