#pragma once

#include <map>
#include <string>

// How one bot game of one level and seed went.
struct GameResult {
    int level = 0;
    int seed = 0;
    bool played = false;  // false: the game could not be run or read (see `error`)
    std::string error;
    bool won = false;
    float winTime = 0;  // seconds from the start to the level-complete panel
    int livesUsed = 0;
    int stars = 0;
    int openArea = 0;
    std::map<std::string, int> enemies;  // kind -> count at the start
};
