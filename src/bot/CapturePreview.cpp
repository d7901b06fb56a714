#include "bot/CapturePreview.h"

namespace {
constexpr BotDir kDirs[] = {BotDir::Left, BotDir::Right, BotDir::Up, BotDir::Down};
}

int CapturePreview::Gain(const std::vector<Cell>& trail, const std::vector<Cell>& enemyCells) {
    trailMark = ++generation;
    for (const Cell& c : trail) {
        stamp[static_cast<size_t>(view.Index(c))] = trailMark;
    }
    enemyMark = ++generation;
    for (const Cell& c : enemyCells) {
        if (view.Open(c) && stamp[static_cast<size_t>(view.Index(c))] != trailMark) {
            stamp[static_cast<size_t>(view.Index(c))] = enemyMark;
        }
    }
    int gain = 0;
    const int searched = ++generation;
    for (const Cell& c : trail) {
        for (const BotDir d : kDirs) {
            const Cell n = Step(c, d);
            if (!view.Open(n)) {
                continue;
            }
            const int s = stamp[static_cast<size_t>(view.Index(n))];
            if (s == trailMark || s == searched) {
                continue;
            }
            gain += Region(n, searched);
        }
    }
    return gain + static_cast<int>(trail.size());
}

int CapturePreview::Region(const Cell& seed, int searched) {
    stack.clear();
    stack.push_back(seed);
    bool enemy = stamp[static_cast<size_t>(view.Index(seed))] == enemyMark;
    stamp[static_cast<size_t>(view.Index(seed))] = searched;
    int size = 0;
    while (!stack.empty()) {
        const Cell c = stack.back();
        stack.pop_back();
        ++size;
        for (const BotDir d : kDirs) {
            const Cell n = Step(c, d);
            if (!view.Open(n)) {
                continue;
            }
            int& s = stamp[static_cast<size_t>(view.Index(n))];
            if (s == trailMark || s == searched) {
                continue;
            }
            enemy = enemy || s == enemyMark;
            s = searched;
            stack.push_back(n);
        }
    }
    return enemy ? 0 : size;
}
