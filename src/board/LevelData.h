#pragma once

#include <optional>
#include <string>
#include <vector>

// One level file: a JSON object whose `data` holds the file codes, index x * MaxY + y.
struct LevelData {
    // Far above what a designed level holds (the shipped ones hold at most 9); a board packed with
    // enemies would slow every frame to a crawl.
    static constexpr int kMaxEnemies = 64;

    std::vector<int> data;

    // Checks the whole format: only known cell codes, at most kMaxEnemies enemies. On failure returns
    // nullopt and says what is wrong in `error`.
    static std::optional<LevelData> Parse(const std::string& text, size_t minimumValues, std::string* error);
};
