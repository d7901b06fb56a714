/*
 * Times the game's hot paths and writes the medians as one JSON line. Each figure builds a board
 * of its own, so no measurement inherits another's grid or enemies, and all of them go through the
 * same median helper, which keeps setup work out of the timed part.
 */
#include "app/BenchRunner.h"

#include "app/BenchBoard.h"
#include "app/ReferenceCapture.h"
#include "render/GapMesh.h"
#include "render/StaticMesh.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Median of `runs` timed calls, in microseconds; `prepare` runs untimed before each.
double MedianMicros(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> times;
    times.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    // Only the middle element has to be in its sorted place: with 301 runs that is index 150, with
    // 150 times on either side. A median keeps a few interrupted runs from shifting the figure.
    // `runs` must be at least 1, or there is no element to return.
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<size_t>(runs / 2)];
}

// Capture without the surface rebuilds, which are measured on their own.
nlohmann::ordered_json CaptureFigures(const std::vector<BenchBoard::EnemyCell>& enemies,
                                      const fs::path& assets) {
    BenchBoard board(enemies, assets);
    BaseMap& map = board.Map();
    map.TrisStatic = {};
    map.TrisGap = {};
    map.TrisDynamic = {};
    const auto trail = BenchBoard::SnakeTrail();
    auto prepare = [&] { board.PrepareCapture(trail); };
    // Both versions start from the same prepared trail, so their times can be compared. The
    // literal one gets 15 runs against 301, and a ratio above 1 means the fast one takes less
    // time.
    const double fast = MedianMicros(301, prepare, [&] { map.Capture(); });
    const double literal = MedianMicros(15, prepare, [&] { ReferenceCapture::Run(map, board.Cutter()); });
    return {{"trailCells", trail.size()},
            {"enemies", enemies.size()},
            {"fastUs", fast},
            {"literalUs", literal},
            {"ratio", literal / fast}};
}

double WallsMicros(const fs::path& assets) {
    BenchBoard board(BenchBoard::BusyLevel(), assets);
    return MedianMicros(1001, [] {}, [&] { board.Map().BallsWallsCollision(); });
}

double FrameMicros(const fs::path& assets) {
    BenchBoard board(BenchBoard::BusyLevel(), assets);
    Engine& engine = board.GetEngine();
    // 60 * 41 steps of a sixtieth of a second are 41 seconds of game time.
    for (int i = 0; i < 60 * 41; ++i) {
        engine.Step(1.0f / 60.0f);  // four bombs have dropped by now
    }
    const char* turns[] = {"Up", "Right", "Down", "Left"};
    int frame = 0;
    return MedianMicros(
        601,
        [&] {
            // A turn is given every 20th frame: frame 20 picks index 1, \"Right\", then come
            // \"Down\", \"Left\" and \"Up\". It happens in the untimed part, so only the engine's
            // step is measured.
            if (++frame % 20 == 0) {
                board.Cutter().AcceptMoveCmd(turns[(frame / 20) % 4]);
            }
        },
        [&] { engine.Step(1.0f / 60.0f); });
}

double SurfaceMicros(const fs::path& assets) {
    BenchBoard board(BenchBoard::BusyLevel(), assets);
    BaseMap& map = board.Map();
    return MedianMicros(1001, [] {}, [&] { map.UpdateGapsAndStaticMesh(); });
}
}  // namespace

int BenchRunner::Run(std::ostream& out, const fs::path& gameAssets) {
    // The ordered type prints the figures in the order they are added here.
    nlohmann::ordered_json figures;
    figures["captureWorst"] = CaptureFigures(BenchBoard::EnemiesBesideSnake(), gameAssets);
    figures["captureOpen"] = CaptureFigures({}, gameAssets);
    figures["ballsWallsCollisionUs"] = WallsMicros(gameAssets);
    figures["busyFrameUs"] = FrameMicros(gameAssets);
    figures["surfaceRebuildUs"] = SurfaceMicros(gameAssets);
    out << figures.dump() << "\n";
    return 0;
}
