/*
 * Times three costs on a BenchBoard made from the game's files: one capture, one pass of ball and
 * wall collision, and one whole engine step. The capture is registered twice, through
 * BaseMap::Capture and through ReferenceCapture::Run, so both rows come from the same board and
 * trail and can be compared.
 */
#include "app/BenchBoard.h"
#include "app/ReferenceCapture.h"
#include "platform/Assets.h"

#include <benchmark/benchmark.h>

namespace {
// The game's files as the game finds them from the working directory.
const std::filesystem::path kAssets = Assets::FindRoot({}, {});

// The worst capture: a 300-cell snake with enemies on both sides of every trail cell.
template <bool Literal>
void BM_CaptureWorst(benchmark::State& state) {
    BenchBoard board(BenchBoard::EnemiesBesideSnake(), kAssets);
    BaseMap& map = board.Map();
    map.TrisStatic = {};
    map.TrisGap = {};
    map.TrisDynamic = {};
    const auto trail = BenchBoard::SnakeTrail();
    for (auto _ : state) {
        // The board is made ready again for each capture with the clock stopped, so the time holds
        // the capture and not its setup.
        state.PauseTiming();
        board.PrepareCapture(trail);
        state.ResumeTiming();
        if constexpr (Literal) {
            ReferenceCapture::Run(map, board.Cutter());
        } else {
            map.Capture();
        }
    }
}
BENCHMARK(BM_CaptureWorst<false>)->Name("CaptureWorst/fast")->Unit(benchmark::kMicrosecond);
// A fixed count of 20 replaces the library's own choice of how many iterations to run.
BENCHMARK(BM_CaptureWorst<true>)->Name("CaptureWorst/literal")->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_BallsWallsCollision(benchmark::State& state) {
    BenchBoard board(BenchBoard::BusyLevel(), kAssets);
    for (auto _ : state) {
        board.Map().BallsWallsCollision();
    }
}
BENCHMARK(BM_BallsWallsCollision)->Unit(benchmark::kMicrosecond);

void BM_BusyFrame(benchmark::State& state) {
    BenchBoard board(BenchBoard::BusyLevel(), kAssets);
    for (auto _ : state) {
        board.GetEngine().Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
