#pragma once

#include <vector>

#include "app/GameResult.h"

// How a set of bot games went on average: times and stars over the games won, lives used over every game.
struct GameMeans {
    int games = 0;
    int wins = 0;
    float winTime = 0;
    float livesUsed = 0;
    float stars = 0;

    static GameMeans Of(const std::vector<GameResult>& results);
};
