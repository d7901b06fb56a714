/*
 * Turns the text of a level file into a vector of cell codes, or into nullopt with a one-line
 * error. The checks go from the outside in, and the first failure ends the parse, so a half-read
 * level is never returned.
 */
#include "board/LevelData.h"

#include "kinds/CellCodes.h"
#include "platform/PlainText.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace {
// The cell code a value stands for; null for anything that is not one, however large or wrapped.
const CellCodes::Entry* CodeOf(const nlohmann::json& v) {
    // Unsigned comes first because is_number_integer is also true for unsigned values. A number
    // above the int64 range would wrap when read as signed, so it is cut off at INT32_MAX before
    // the cast.
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        return n <= static_cast<std::uint64_t>(INT32_MAX) ? CellCodes::Find(static_cast<long long>(n))
                                                          : nullptr;
    }
    // Negative integers from a file take this path. A fraction, a string or a nested value is no
    // integer and gives null, and so does 3.0.
    return v.is_number_integer() ? CellCodes::Find(v.get<std::int64_t>()) : nullptr;
}

std::string BadValue(size_t index, const nlohmann::json& v) {
    // With the replace handler dump does not throw on invalid UTF-8, so reporting a bad value
    // cannot itself fail that way.
    const std::string written = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return "\"data\" value at index " + std::to_string(index) + " is " + PlainText::Printable(written) +
           ", not a cell code (0 to 5)";
}
}  // namespace

std::optional<LevelData> LevelData::Parse(const std::string& text, size_t minimumValues, std::string* error) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // also a number too large for a double
        *error = "not valid JSON (" + PlainText::Printable(e.what()) + ")";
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
    // Values past `minimumValues` are neither checked nor kept, so a returned level holds exactly
    // that many codes.
    for (size_t i = 0; i < minimumValues; ++i) {
        const auto& v = (*it)[i];
        const CellCodes::Entry* code = CodeOf(v);
        if (!code) {
            *error = BadValue(i, v);
            return std::nullopt;
        }
        level.data.push_back(static_cast<int>(code->code));
    }
    return level;
}
