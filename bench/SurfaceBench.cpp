#include "board/BaseMap.h"
#include "board/IntGrid.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "render/GapMesh.h"
#include "render/StaticMesh.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {
constexpr int kMaxX = 64;
constexpr int kMaxY = 48;

// Fills the rectangle [x0, x0 + w) x [y0, y0 + h), clipped to the board.
void FillRect(IntGrid& grid, int x0, int y0, int w, int h, int code) {
    for (int x = std::max(x0, 0); x < std::min(x0 + w, kMaxX); ++x) {
        for (int y = std::max(y0, 0); y < std::min(y0 + h, kMaxY); ++y) {
            grid(x, y) = code;
        }
    }
}

// A board in mid-game: the 3-cell strip, captured islands of ground and holes punched into them.
IntGrid MidGameBoard() {
    IntGrid grid(kMaxX + 1, kMaxY + 1);
    FillRect(grid, 0, 0, kMaxX, kMaxY, BaseMap::CM_FILLED);
    FillRect(grid, 3, 3, kMaxX - 6, kMaxY - 6, BaseMap::CM_EMPTY);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, kMaxX - 1);
    std::uniform_int_distribution<int> y(0, kMaxY - 1);
    std::uniform_int_distribution<int> island(2, 12);
    std::uniform_int_distribution<int> hole(1, 4);
    for (int i = 0; i < 14; ++i) {
        FillRect(grid, x(rng), y(rng), island(rng), island(rng), BaseMap::CM_FILLED);
    }
    for (int i = 0; i < 10; ++i) {
        FillRect(grid, x(rng), y(rng), hole(rng), hole(rng), BaseMap::CM_EMPTY);
    }
    return grid;
}

// Every run is one cell long and every gap has walls on three sides: the most quads a board can give.
IntGrid CheckerBoard() {
    IntGrid grid(kMaxX + 1, kMaxY + 1);
    for (int x = 0; x < kMaxX; ++x) {
        for (int y = 0; y < kMaxY; ++y) {
            grid(x, y) = (x + y) % 2 == 0 ? BaseMap::CM_FILLED : BaseMap::CM_EMPTY;
        }
    }
    return grid;
}

// One redraw of the board's surfaces, as the board does after a capture: the ground, then the walls.
void RebuildSurfaces(benchmark::State& state, const IntGrid& grid) {
    Engine engine;
    Scene scene(engine, "Bench");
    StaticMesh& ground = scene.CreateObject("TrisStatic").AddComponent<StaticMesh>();
    GapMesh& walls = scene.CreateObject("TrisGap").AddComponent<GapMesh>();
    scene.Start();
    for (auto _ : state) {
        ground.GenerateMesh(&grid, kMaxX, kMaxY, BaseMap::CM_FILLED);
        walls.GenerateMesh(&grid, kMaxX, kMaxY, BaseMap::CM_EMPTY, BaseMap::CM_FILLED);
        benchmark::DoNotOptimize(ground.m->vertices.data());
        benchmark::DoNotOptimize(walls.m->vertices.data());
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(ground.m->vertices.size() + walls.m->vertices.size()) / 4;
}

void BM_SurfaceRebuildMidGame(benchmark::State& state) {
    RebuildSurfaces(state, MidGameBoard());
}

void BM_SurfaceRebuildCheckerboard(benchmark::State& state) {
    RebuildSurfaces(state, CheckerBoard());
}
}  // namespace

BENCHMARK(BM_SurfaceRebuildMidGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SurfaceRebuildCheckerboard)->Unit(benchmark::kMicrosecond);
