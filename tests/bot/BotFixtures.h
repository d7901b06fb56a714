#pragma once

#include "bot/BotView.h"

// A small board for the bot: a one-cell ground ring round open space, the cutter on the bottom edge.
inline BotView RingBoard(int width, int height) {
    BotView view;
    view.width = width;
    view.height = height;
    view.cells.assign(static_cast<size_t>(width * height), 0);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const bool ring = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            view.cells[static_cast<size_t>(x * height + y)] = ring ? 1 : 0;
        }
    }
    view.cutter = {width / 2, 0};
    view.cutterPos = {static_cast<float>(width / 2) + 0.5f, 0.5f};
    view.controllable = true;
    view.timeLeft = 60;
    view.cellsToWin = (width - 2) * (height - 2);
    return view;
}

inline BotEnemy BallAt(float x, float y, float vx, float vy) {
    BotEnemy ball;
    ball.pos = {x, y};
    ball.velocity = {vx, vy};
    return ball;
}

// Ground over the rectangle [x0, x0 + w) x [y0, y0 + h).
inline void FillGround(BotView& view, int x0, int y0, int w, int h) {
    for (int x = x0; x < x0 + w; ++x) {
        for (int y = y0; y < y0 + h; ++y) {
            view.cells[static_cast<size_t>(view.Index({x, y}))] = 1;
        }
    }
}
