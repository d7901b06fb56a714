#pragma once

#include "LevelCanvas.h"

#include <string>

// The on-disk form of a level: {"data": [...]} with the cell (x, y) at index x * 48 + y.
class LevelFile {
public:
    // One line per column, so a diff of a regenerated level points at the column that changed.
    static std::string ToJson(const LevelCanvas& canvas);
    // Throws std::runtime_error when the text is not a well-formed level.
    static LevelCanvas FromJson(const std::string& text);
};
