/*
 * Works out what closing a trail would capture by flood-filling the open cells beside it. The
 * constructor records which cells are open; each Gain call stamps the trail and the enemies, then
 * sends Region out from the trail's neighbours. Marks only ever grow, so a stamp below the current
 * `trailMark` counts as unvisited and `stamp` is never cleared between calls. In a first call the
 * trail gets 1, the enemies 2 and the searches 3 and up.
 */
#include "bot/CapturePreview.h"

namespace {
constexpr BotDir kDirs[] = {BotDir::Left, BotDir::Right, BotDir::Up, BotDir::Down};
}

// `open` is a snapshot: a later change to the board does not reach Region.
CapturePreview::CapturePreview(const BotView& board)
    : view(board),
      neighbours{-board.height, board.height, 1, -1},
      open(board.cells.size(), 0),
      stamp(board.cells.size(), 0) {
    for (int x = 1; x < view.width - 1; ++x) {  // the ring is never open
        for (int y = 1; y < view.height - 1; ++y) {
            open[static_cast<size_t>(view.Index({x, y}))] = view.Open({x, y}) ? 1 : 0;
        }
    }
}

int CapturePreview::Gain(const std::vector<Cell>& trail, const std::vector<Cell>& enemyCells) {
    trailMark = ++generation;
    for (const Cell& c : trail) {
        stamp[static_cast<size_t>(view.Index(c))] = trailMark;
    }
    enemyMark = ++generation;
    for (const Cell& c : enemyCells) {
        // An enemy must not replace the trail's stamp, or Region would take that piece of wall for
        // an enemy and return 0 for the region beside it.
        if (view.Open(c) && stamp[static_cast<size_t>(view.Index(c))] != trailMark) {
            stamp[static_cast<size_t>(view.Index(c))] = enemyMark;
        }
    }
    int gain = 0;
    for (const Cell& c : trail) {
        for (const BotDir d : kDirs) {
            const Cell n = Step(c, d);
            if (!view.Open(n)) {
                continue;
            }
            // Searched already: counted, or found to hold an enemy.
            const int s = stamp[static_cast<size_t>(view.Index(n))];
            if (s == trailMark || s > enemyMark) {
                continue;
            }
            gain += Region(view.Index(n));
        }
    }
    // The trail's own cells count too: 5 trail cells around an enemy-free pocket of 12 give 17, if
    // the other side holds an enemy.
    return gain + static_cast<int>(trail.size());
}

// Open cells lie inside the ring, so their four neighbours are all on the board.
int CapturePreview::Region(int seed) {
    if (stamp[static_cast<size_t>(seed)] == enemyMark) {
        return 0;
    }
    const int searched = ++generation;
    stamp[static_cast<size_t>(seed)] = searched;
    // A search that gave up early leaves cells on this shared stack, so it restarts with the seed
    // alone.
    stack.assign(1, seed);
    int size = 0;
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        ++size;
        for (const int step : neighbours) {
            const auto n = static_cast<size_t>(c + step);
            if (!open[n]) {
                continue;
            }
            int& s = stamp[n];
            if (s == trailMark || s == searched) {
                continue;
            }
            // A finished search has stamped its region right up to the trail, so the only older
            // search met here is one that gave up.
            if (s >= enemyMark) {
                return 0;  // an enemy, or a region an earlier search found one in
            }
            s = searched;
            stack.push_back(static_cast<int>(n));
        }
    }
    return size;
}
