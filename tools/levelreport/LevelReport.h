#pragma once

#include <string>
#include <vector>

#include "app/GameResult.h"

// The per-level report as Markdown: each level's games, then the means by decade.
class LevelReport {
public:
    LevelReport(std::vector<GameResult> games, int seedCount) : results(std::move(games)), seeds(seedCount) {}

    std::string Markdown() const;
    // Levels the bot won on fewer than `needed` of their seeds.
    std::vector<int> LevelsBelow(int needed) const;

private:
    std::vector<GameResult> OfLevel(int level) const;
    std::vector<GameResult> OfLevels(int first, int last) const;
    std::string LevelRow(int level) const;
    std::string DecadeRow(int first, int last) const;
    int LastLevel() const;

    std::vector<GameResult> results;
    int seeds;
};
