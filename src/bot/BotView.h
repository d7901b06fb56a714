#pragma once

#include <string>
#include <vector>

#include "board/Cell.h"
#include "platform/Vec.h"

// The four ways the cutter can be steered; `Up` is +y on the grid (world +z).
enum class BotDir { Left, Right, Up, Down };

inline Cell Step(const Cell& c, BotDir d) {
    switch (d) {
        case BotDir::Left: return {c.x - 1, c.y};
        case BotDir::Right: return {c.x + 1, c.y};
        case BotDir::Up: return {c.x, c.y + 1};
        case BotDir::Down: return {c.x, c.y - 1};
    }
    return c;
}

inline BotDir Reverse(BotDir d) {
    switch (d) {
        case BotDir::Left: return BotDir::Right;
        case BotDir::Right: return BotDir::Left;
        case BotDir::Up: return BotDir::Down;
        case BotDir::Down: return BotDir::Up;
    }
    return d;
}

inline const char* CommandOf(BotDir d) {
    switch (d) {
        case BotDir::Left: return "Left";
        case BotDir::Right: return "Right";
        case BotDir::Up: return "Up";
        case BotDir::Down: return "Down";
    }
    return "Stop";
}

// How an enemy moves, as far as the bot can tell from looking at it.
enum class BotMotion { Bouncing, Rolling, Walking };

struct BotEnemy {
    BotMotion motion = BotMotion::Bouncing;
    Vec2 pos;       // board plane: x, y = world x, z
    Vec2 velocity;  // cells per second
    float radius = 0.8f;
};

struct BotPickup {
    std::string kind;  // the pickup's class name, which its look gives away
    Vec2 pos;
};

// What a player sees of the board in one frame.
struct BotView {
    int width = 0;
    int height = 0;
    std::vector<int> cells;  // x * height + y; 0 is open space
    Cell cutter;
    Vec2 cutterPos;
    bool controllable = false;  // alive, on the board and taking commands
    bool moving = false;
    BotDir heading = BotDir::Up;  // meaningful while moving
    float cutterSpeed = 10;       // cells per second
    std::vector<Cell> trail;
    std::vector<BotEnemy> enemies;
    std::vector<BotPickup> pickups;
    float timeLeft = 0;
    int cellsToWin = 0;  // open cells still to capture, as the progress bar tells

    bool Inside(const Cell& c) const { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; }
    // Open space the cutter may cut through (the outer ring never counts).
    bool Open(const Cell& c) const {
        return c.x >= 1 && c.y >= 1 && c.x <= width - 2 && c.y <= height - 2 && At(c) == 0;
    }
    bool Ground(const Cell& c) const { return Inside(c) && At(c) != 0; }
    int At(const Cell& c) const { return cells[static_cast<size_t>(c.x * height + c.y)]; }
    int Index(const Cell& c) const { return c.x * height + c.y; }
};
