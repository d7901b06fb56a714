#pragma once

#include <string>

#include "app/GameResult.h"

// One bot game in a process of its own.
class ChildGame {
public:
    // Runs `game sim --bot` for this level and seed as a child process and reads it to the end.
    static GameResult Play(const std::string& game, int level, int seed);
};
