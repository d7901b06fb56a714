#pragma once

#include "platform/TempDirectory.h"
#include "board/BaseMap.h"
#include "platform/Engine.h"
#include "player/Player.h"

#include <filesystem>
#include <memory>
#include <vector>

// A real board scene set up for measuring: an open board with the 3-cell strip and chosen enemy cells.
class BenchBoard {
public:
    // File codes of the enemies to place, as (x, y, code).
    struct EnemyCell {
        int x;
        int y;
        int code;
    };

    // The board's scene reads the game's own files under `gameAssets` (its text sheets among them), with
    // the measured board in place of level 1.
    BenchBoard(const std::vector<EnemyCell>& enemies, const std::filesystem::path& gameAssets);
    BenchBoard(const BenchBoard&) = delete;
    BenchBoard& operator=(const BenchBoard&) = delete;

    BaseMap& Map() const { return *map; }
    Player& Cutter() const { return *cutter; }
    Engine& GetEngine() { return engine; }

    // A 300-cell snake across the open area: rows 6, 12, ... 42 joined at alternate ends.
    static std::vector<Cell> SnakeTrail();
    // One enemy in each strip between the snake's rows, so every trail cell has enemies on both sides.
    static std::vector<EnemyCell> EnemiesBesideSnake();
    // Ten balls of mixed kinds spread over the board.
    static std::vector<EnemyCell> BusyLevel();

    // Puts the board back to the open strip and lays `trail` as the cutter's trail, ready to close.
    void PrepareCapture(const std::vector<Cell>& trail);

private:
    TempDirectory dir;
    Engine engine;
    BaseMap* map = nullptr;
    Player* cutter = nullptr;
    IntGrid open;
};
