#pragma once

#include <vector>

#include "board/Cell.h"

// A route for the cutter: neighbouring cells from where it is now, the last one on the ground.
struct BotPlan {
    std::vector<Cell> path;
    int gain = 0;         // cells it is expected to capture
    float clearance = 0;  // the closest any enemy is predicted to come to the cutter or its trail
    float score = 0;
};
