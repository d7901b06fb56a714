#pragma once

#include <vector>

#include "board/Cell.h"

// One reason a board cannot be played, with the cells that cause it.
struct LevelFault {
    const char* key;       // localisation key of the one-line reason
    const char* english;   // the reason in English, for logs and the command line
    bool refusedByLoader;  // the game will not start this board at all
    std::vector<Cell> cells;
};

// The rules a level's cells must keep: the loader refuses a board with a fault it marks as refused, the
// editor keeps every fault from being saved as playable. `data` holds file codes, index x * height + y.
class LevelCheck {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    // Bombs drop on the third row and column from the edge and roll on ground; the cutter is born on the
    // first row.
    static constexpr int kStripWidth = 3;
    // Far above what a designed level holds (the shipped ones hold at most 9); a board packed with
    // enemies would slow every frame to a crawl.
    static constexpr int kMaxEnemies = 64;

    static std::vector<LevelFault> Check(const std::vector<int>& data, int width, int height);
    // The first fault the loader refuses, or null.
    static const LevelFault* LoaderFault(const std::vector<LevelFault>& faults);
    static bool InStrip(int x, int y, int width, int height);

private:
    static void CheckEnemies(const std::vector<int>& data, int height, std::vector<LevelFault>& faults);
    static void CheckOpenCell(const std::vector<int>& data, std::vector<LevelFault>& faults);
    static void CheckStrip(const std::vector<int>& data, int width, int height,
                           std::vector<LevelFault>& faults);
};
