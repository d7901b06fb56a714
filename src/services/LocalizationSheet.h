#pragma once

#include <string>
#include <vector>

// One row of a localisation sheet: its trimmed cells and the line of the file it starts on.
struct SheetRow {
    int line = 0;
    std::vector<std::string> cells;
};

// Where and why a sheet cannot be split further.
struct SheetProblem {
    int line = 0;
    std::string reason;  // empty: none
};

// Splits the text of a localisation sheet into rows of cells. A double-quoted span may hold commas and
// line breaks; "[Newline]" is a line break, so outside quotes it ends the row as a real one does. Lines
// end in "\n", "\r\n" or a lone "\r".
class LocalizationSheet {
public:
    // Every non-blank line, split at commas, each cell trimmed; quoted commas and line breaks are left
    // as "[comma]" and "[newline]" for Unescape. A quote opens a span only at the start of a cell and
    // closes it only at the cell's end; elsewhere it is kept as it is. A span never closed is a
    // `problem`, and only the rows before its line are given.
    static std::vector<SheetRow> Split(const std::string& text, SheetProblem* problem);
    // A cell's text as shown: "[comma]" is a comma and "[newline]" a line break.
    static std::string Unescape(const std::string& cell);
};
