/*
 * Sets up a live engine on a generated level 1 so that single operations can be timed on it. The
 * constructor writes the level to a temporary folder, maps it over the game's own, starts the main
 * scene and steps it until the cutter is in place; the capture setup can then be repeated before
 * each timed run. The random seed, the current level and the player's score and state are static,
 * so boards in one process share them.
 */
#include "app/BenchBoard.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/TextFile.h"
#include "scenes/GameScenes.h"
#include "services/LocalizationReader.h"
#include "ui/LevelManager.h"

#include <nlohmann/json.hpp>

namespace {
constexpr int kW = 64;
constexpr int kH = 48;

std::string LevelText(const std::vector<BenchBoard::EnemyCell>& enemies) {
    std::vector<int> codes(kW * kH, 0);
    for (int x = 0; x < kW; ++x) {
        for (int y = 0; y < kH; ++y) {
            // Codes are stored column by column, so cell (20, 9) is entry 20 * 48 + 9 = 969. The
            // filled rim leaves x from 3 to 60 and y from 3 to 44 open.
            codes[static_cast<size_t>(x * kH + y)] = (x < 3 || x > 60 || y < 3 || y > 44) ? 1 : 0;
        }
    }
    for (const auto& e : enemies) {
        codes[static_cast<size_t>(e.x * kH + e.y)] = e.code;
    }
    return nlohmann::json{{"data", codes}}.dump();
}
}  // namespace

BenchBoard::BenchBoard(const std::vector<EnemyCell>& enemies, const std::filesystem::path& gameAssets)
    : open(kW + 1, kH + 1) {
    Random::Seed(1);
    const std::filesystem::path level = dir.Path() / "1.json";
    TextFile::WriteAtomically(level, LevelText(enemies));
    engine.assets = Assets(gameAssets);
    engine.assets.MapFile("Levels/1", level);
    LocalizationReader::Shared().Reset();
    LocalizationReader::Shared().UseAssets(engine.assets);
    GameScenes::RegisterAll(engine);
    LevelManager::CurrentLevel = 1;
    engine.StartScene("MainGame");
    Scene& scene = *engine.ActiveScene();
    map = scene.FindComponentWithTag<BaseMap>("MapTag");
    cutter = scene.FindComponentWithTag<Player>("Player");
    // Copied before any frame is stepped, so captures are later laid on the board as it was
    // loaded.
    open = *map->Grid;
    for (int i = 0; i < 80; ++i) {
        engine.Step(1.0f / 60.0f);  // the cutter drops in
    }
}

// A row gives 58 cells and its join to the next gives 5, so 300 cells are four rows of 63 and 48
// cells of the fifth, ending at (50, 30).
std::vector<Cell> BenchBoard::SnakeTrail() {
    std::vector<Cell> trail;
    for (int row = 0; trail.size() < 300; ++row) {
        const int y = 6 + 6 * row;
        const bool rightward = row % 2 == 0;
        for (int i = 0; i <= 57 && trail.size() < 300; ++i) {
            trail.push_back({rightward ? 3 + i : 60 - i, y});
        }
        const int endX = rightward ? 60 : 3;
        for (int k = 1; k < 6 && trail.size() < 300; ++k) {
            trail.push_back({endX, y + k});
        }
    }
    return trail;
}

std::vector<BenchBoard::EnemyCell> BenchBoard::EnemiesBesideSnake() {
    std::vector<EnemyCell> enemies;
    // y = 9 lies midway between the trail rows 6 and 12, and each later pair sits 6 further down.
    for (int y = 9; y <= 39; y += 6) {
        enemies.push_back({20, y, 2});
        enemies.push_back({44, y, 2});
    }
    enemies.push_back({32, 4, 2});
    enemies.push_back({32, 44, 2});
    return enemies;
}

std::vector<BenchBoard::EnemyCell> BenchBoard::BusyLevel() {
    return {{10, 30, 2}, {20, 36, 2}, {30, 40, 2}, {40, 30, 2}, {50, 38, 3},
            {15, 20, 3}, {45, 20, 5}, {25, 28, 5}, {35, 14, 4}, {52, 12, 2}};
}

void BenchBoard::PrepareCapture(const std::vector<Cell>& trail) {
    *map->Grid = open;
    map->isLevelCompl = false;
    BaseMap::StopLogic = false;
    Player::Score = 0;
    Player::State = Player::cmMoveUp;
    cutter->isCtrlKeyPressesd = true;
    cutter->Way.clear();
    for (const Cell c : trail) {
        cutter->Way.emplace_back(c, nullptr);
    }
}
