#pragma once

#include <optional>
#include <string>
#include <vector>

// One level file: a JSON object whose `data` holds the file codes, index x * MaxY + y.
struct LevelData {
    std::vector<int> data;

    // Checks the format: at least `minimumValues` values, each a known cell code. On failure returns
    // nullopt and says what is wrong in `error`. What the cells may hold is LevelCheck's to say.
    static std::optional<LevelData> Parse(const std::string& text, size_t minimumValues, std::string* error);
};
