#include "LevelDesigner.h"

#include "EnemyPlacer.h"
#include "LevelRules.h"
#include "LevelValidator.h"
#include "ObstaclePainter.h"
#include "OpenRegions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint64_t Seed = 0x7E1A'0B5C'2024'0001ull;
constexpr int AttemptsPerLevel = 48;
// Kept clear on every level: the four columns where the cutter comes up from its birth cell,
// even about the board's middle so that mirrored layouts stay mirrored.
constexpr CellRect EntryLane{LevelRules::EntryCell.x - 2, LevelRules::EntryCell.y, 4,
                             LevelRules::EntryLaneTop - LevelRules::EntryCell.y + 1};
// Slits narrower than this between obstacles get filled; they only trap the cutter.
constexpr int MinGapWidth = 3;
// Pockets up to this size that obstacles cut off become ground, as the game would fill them;
// a layout that cuts off more is thrown away.
constexpr int MaxFilledPocket = 120;
// Obstacles grow from this many cells on the first obstacle level to the last level's amount.
constexpr int FirstObstacleBudget = 60;
constexpr int LastObstacleBudget = 660;

struct OpenBoard {
    int topNotch;
    int bottomNotch;
    bool triangular;
};

// Levels 1-10: the bare field, then corner notches that grow a little each level.
constexpr std::array<OpenBoard, 10> OpenBoards{{
    {0, 0, false},
    {2, 0, false},
    {2, 2, false},
    {4, 0, true},
    {4, 4, true},
    {3, 3, false},
    {5, 5, true},
    {4, 4, false},
    {6, 6, true},
    {5, 4, false},
}};

struct ThemeRun {
    int firstLevel;
    Theme primary;
    std::optional<Theme> secondary;
    // The primary theme's share of the budget, in percent, when there is a secondary one.
    int primaryShare;
};

// Runs of one theme first, then pairs of themes, then a finale of one pair per level. Rings
// leave little room for pillars between them, so they take more of the budget themselves.
const std::array<ThemeRun, 20> ThemeRuns{{
    {11, Theme::Pillars, std::nullopt, 100},
    {16, Theme::Islands, std::nullopt, 100},
    {21, Theme::Bulges, std::nullopt, 100},
    {26, Theme::Crosses, std::nullopt, 100},
    {31, Theme::Rings, std::nullopt, 100},
    {36, Theme::Walls, std::nullopt, 100},
    {41, Theme::Stairs, std::nullopt, 100},
    {46, Theme::Pillars, Theme::Bulges, 65},
    {51, Theme::Islands, Theme::Pillars, 65},
    {56, Theme::Rings, Theme::Bulges, 65},
    {61, Theme::Walls, std::nullopt, 100},
    {66, Theme::Crosses, Theme::Pillars, 65},
    {71, Theme::Stairs, Theme::Bulges, 65},
    {76, Theme::Rings, Theme::Pillars, 65},
    {81, Theme::Walls, Theme::Bulges, 65},
    {86, Theme::Stairs, Theme::Bulges, 65},
    {87, Theme::Crosses, Theme::Bulges, 65},
    {88, Theme::Rings, Theme::Bulges, 65},
    {89, Theme::Rings, Theme::Pillars, 65},
    {90, Theme::Walls, Theme::Pillars, 65},
}};

struct EnemyMix {
    int firstLevel;
    std::size_t balls;
    std::size_t heavyBalls;
    std::size_t harvesters;
    std::size_t superBalls;
};

// Super balls plough through filled ground and undo a capture faster than anything else, so they stay a
// short spike after their first level; from there the count grows with plain balls beside one heavy ball
// and one harvester, and the layouts carry the rest of the climb.
constexpr std::array<EnemyMix, 11> EnemyMixes{{
    {1, 2, 0, 0, 0},
    {6, 3, 0, 0, 0},
    {11, 2, 1, 0, 0},
    {21, 2, 1, 1, 0},
    {31, 1, 1, 1, 1},
    {33, 2, 1, 1, 1},
    {35, 3, 1, 1, 0},
    {51, 4, 1, 1, 0},
    {61, 5, 1, 1, 0},
    {81, 6, 1, 1, 0},
    {86, 7, 1, 1, 0},
}};

// The last table row whose firstLevel has been reached.
template <typename Row, std::size_t N> std::size_t RowFor(const std::array<Row, N>& table, int level) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].firstLevel <= level) {
            found = i;
        }
    }
    return found;
}

// Scattered pillars keep clear of what is already drawn; any other second theme tries its
// arrangements at random until one fits around the first theme.
int SecondaryVariant(Theme theme, SplitMix64& rng) {
    constexpr int scatteredPillars = 4;
    return theme == Theme::Pillars ? scatteredPillars : rng.Below(ThemeVariants);
}

} // namespace

std::vector<LevelCanvas> LevelDesigner::DesignAll() const {
    std::vector<LevelCanvas> levels;
    for (int level = 1; level <= LevelRules::LevelCount; ++level) {
        levels.push_back(DesignLevel(level, levels));
    }
    return levels;
}

LevelCanvas LevelDesigner::DesignLevel(int level, const std::vector<LevelCanvas>& earlier) {
    // Terrain is cheap and enemy placement is not, so enemies only go onto the layouts nearest
    // the planned open area, best first, until one passes every rule.
    const int targetOpen = LevelRules::MaxOpenCells - ObstacleBudget(level);
    std::vector<Candidate> candidates;
    for (int attempt = 0; attempt < AttemptsPerLevel; ++attempt) {
        SplitMix64 rng(Seed + static_cast<std::uint64_t>(level) * 1000 + static_cast<std::uint64_t>(attempt));
        LevelCanvas terrain = Terrain(level, rng);
        if (DiffersFromAll(level, terrain, earlier)) {
            const int miss = std::abs(terrain.OpenCellCount() - targetOpen);
            candidates.push_back({std::move(terrain), rng, miss});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.miss < b.miss; });
    for (Candidate& candidate : candidates) {
        const bool placed = EnemyPlacer(candidate.canvas, candidate.rng).Place(EnemiesFor(level));
        if (placed && LevelValidator().CheckLevel(level, candidate.canvas).empty()) {
            return candidate.canvas;
        }
    }
    throw std::runtime_error("level " + std::to_string(level) + ": none of " +
                             std::to_string(AttemptsPerLevel) + " layouts passed the rules");
}

LevelCanvas LevelDesigner::Terrain(int level, SplitMix64& rng) {
    LevelCanvas canvas = LevelCanvas::WithStrip();
    PaintTerrain(level, canvas, rng);
    canvas.ClearRect(EntryLane);
    canvas.FillNarrowGaps(MinGapWidth);
    FillSmallPockets(canvas);
    return canvas;
}

void LevelDesigner::PaintTerrain(int level, LevelCanvas& canvas, SplitMix64& rng) {
    ObstaclePainter painter(canvas, rng);
    if (level < LevelRules::FirstObstacleLevel) {
        const OpenBoard& board = OpenBoards[static_cast<std::size_t>(level - 1)];
        painter.CornerNotches(board.topNotch, board.bottomNotch, board.triangular);
        return;
    }
    const std::size_t runIndex = RowFor(ThemeRuns, level);
    const ThemeRun& run = ThemeRuns[runIndex];
    // Later runs of a theme start from another arrangement than earlier runs did.
    const int variant = static_cast<int>((static_cast<std::size_t>(level - run.firstLevel) + runIndex) % ThemeVariants);
    const int budget = ObstacleBudget(level);
    if (!run.secondary) {
        painter.Paint(run.primary, budget, variant);
        return;
    }
    const int primaryBudget = budget * run.primaryShare / 100;
    painter.Paint(run.primary, primaryBudget, variant);
    painter.Paint(*run.secondary, budget - primaryBudget, SecondaryVariant(*run.secondary, rng));
}

void LevelDesigner::FillSmallPockets(LevelCanvas& canvas) {
    const OpenRegions regions(canvas);
    const std::vector<int>& sizes = regions.Sizes();
    const int largest = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    for (int x = 0; x < LevelCanvas::Width; ++x) {
        for (int y = 0; y < LevelCanvas::Height; ++y) {
            const int region = regions.RegionAt(x, y);
            if (region != OpenRegions::NoRegion && region != largest && sizes[static_cast<std::size_t>(region)] <= MaxFilledPocket) {
                canvas.Set(x, y, CellCode::Filled);
            }
        }
    }
}

bool LevelDesigner::DiffersFromAll(int level, const LevelCanvas& canvas,
                                   const std::vector<LevelCanvas>& earlier) {
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        const int required = LevelRules::RequiredDifference(static_cast<int>(i) + 1, level);
        if (canvas.LayoutDifference(earlier[i]) < required) {
            return false;
        }
    }
    return true;
}

int LevelDesigner::ObstacleBudget(int level) {
    if (level < LevelRules::FirstObstacleLevel) {
        return 0;
    }
    const int steps = LevelRules::LevelCount - LevelRules::FirstObstacleLevel;
    return FirstObstacleBudget +
           (LastObstacleBudget - FirstObstacleBudget) * (level - LevelRules::FirstObstacleLevel) / steps;
}

std::vector<CellCode> LevelDesigner::EnemiesFor(int level) {
    const EnemyMix& mix = EnemyMixes[RowFor(EnemyMixes, level)];
    std::vector<CellCode> kinds;
    kinds.insert(kinds.end(), mix.harvesters, CellCode::Harvester);
    kinds.insert(kinds.end(), mix.superBalls, CellCode::SuperBall);
    kinds.insert(kinds.end(), mix.heavyBalls, CellCode::HeavyBall);
    kinds.insert(kinds.end(), mix.balls, CellCode::Ball);
    return kinds;
}
