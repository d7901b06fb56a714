#include "board/LevelData.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace {
bool IsInt32(const nlohmann::json& v) {
    if (!v.is_number_integer()) {
        return false;
    }
    const auto n = v.get<int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}
}  // namespace

std::optional<LevelData> LevelData::Parse(const std::string& text, size_t minimumValues, std::string* error) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // also a number too large for a double
        *error = std::string("not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        *error = "not a JSON object";
        return std::nullopt;
    }
    const auto it = doc.find("data");
    if (it == doc.end() || !it->is_array()) {
        *error = "no array \"data\"";
        return std::nullopt;
    }
    if (it->size() < minimumValues) {
        *error = "\"data\" holds " + std::to_string(it->size()) + " values, at least " +
                 std::to_string(minimumValues) + " are needed";
        return std::nullopt;
    }
    LevelData level;
    level.data.reserve(minimumValues);
    for (size_t i = 0; i < minimumValues; ++i) {
        const auto& v = (*it)[i];
        if (!IsInt32(v)) {
            *error = "\"data\" value at index " + std::to_string(i) + " is not an integer";
            return std::nullopt;
        }
        level.data.push_back(v.get<int>());
    }
    return level;
}
