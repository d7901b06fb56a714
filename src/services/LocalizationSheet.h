#pragma once

#include <string>
#include <vector>

// One row of a localisation sheet: its trimmed cells and the line of the file it starts on.
struct SheetRow {
    int line = 0;
    std::vector<std::string> cells;
};

// Splits the text of a localisation sheet into rows of cells. A double-quoted span may hold commas and
// line breaks; "[Newline]" is a line break, so outside quotes it ends the row as a real one does.
class LocalizationSheet {
public:
    // Every non-blank line, split at commas, each cell trimmed; quoted commas and line breaks are left
    // as "[comma]" and "[newline]" for Unescape.
    static std::vector<SheetRow> Split(const std::string& text);
    // A cell's text as shown: "[comma]" is a comma and "[newline]" a line break.
    static std::string Unescape(const std::string& cell);
};
