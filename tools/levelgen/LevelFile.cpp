/*
 * Converts a board to level text and back. Both directions walk the cells column by column,
 * matching the canvas index, so writing a board and reading it again restores the same cells.
 * Reading checks the document's shape, then the cell count, then each value, and throws at the
 * first problem, so no partly read board is returned.
 */
#include "LevelFile.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>

std::string LevelFile::ToJson(const LevelCanvas& canvas) {
    std::string text = "{\"data\": [\n";
    for (int x = 0; x < LevelCanvas::Width; ++x) {
        text += "  ";
        for (int y = 0; y < LevelCanvas::Height; ++y) {
            text += std::to_string(static_cast<int>(canvas.At(x, y)));
            const bool last = x == LevelCanvas::Width - 1 && y == LevelCanvas::Height - 1;
            // JSON allows no comma after the final element.
            if (!last) {
                text += ',';
            }
        }
        text += '\n';
    }
    text += "]}\n";
    return text;
}

LevelCanvas LevelFile::FromJson(const std::string& text) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    // Parsing with exceptions turned off yields a discarded value on bad syntax. The key is tested
    // before it is looked up, since the const lookup requires it to exist.
    if (document.is_discarded() || !document.is_object() || !document.contains("data") ||
        !document["data"].is_array()) {
        throw std::runtime_error("a level file must be a JSON object with a \"data\" array");
    }
    const nlohmann::json& data = document["data"];
    if (data.size() != LevelCanvas::CellCount) {
        throw std::runtime_error("a level needs " + std::to_string(LevelCanvas::CellCount) + " cells, got " +
                                 std::to_string(data.size()));
    }
    LevelCanvas canvas;
    for (int x = 0; x < LevelCanvas::Width; ++x) {
        for (int y = 0; y < LevelCanvas::Height; ++y) {
            const nlohmann::json& value = data[LevelCanvas::Index(x, y)];
            // The range is checked on the 64-bit value, before narrowing to int could turn a huge
            // number into a valid code. Fractional numbers such as 1.0 are rejected too.
            if (!value.is_number_integer() || !CellCodes::IsKnown(value.get<std::int64_t>())) {
                throw std::runtime_error("bad cell code " + value.dump() + " at index " +
                                         std::to_string(LevelCanvas::Index(x, y)));
            }
            canvas.Set(x, y, static_cast<CellCode>(value.get<int>()));
        }
    }
    return canvas;
}
