#include "services/LocalizationSheet.h"

#include <algorithm>

namespace {
constexpr const char* kComma = "[comma]";
constexpr const char* kLineBreak = "[newline]";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string Trim(const std::string& s) {
    const char* blank = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(blank);
    return first == std::string::npos ? std::string()
                                      : s.substr(first, s.find_last_not_of(blank) - first + 1);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Whether only blanks follow the last comma of the row so far (quoted commas are markers by then).
bool AtCellStart(const std::string& row) {
    const size_t comma = row.rfind(',');
    const size_t from = comma == std::string::npos ? 0 : comma + 1;
    return std::all_of(row.begin() + static_cast<std::ptrdiff_t>(from), row.end(), IsBlank);
}

// Whether a quote just before `at` ends its cell: only blanks lie between it and a comma or a line end.
bool EndsCell(const std::string& text, size_t at, const std::string& marker) {
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    return at == text.size() || text[at] == ',' || text[at] == '\n' || text[at] == '\r' ||
           text.compare(at, marker.size(), marker) == 0;
}

std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', start)) {
        cells.push_back(Trim(line.substr(start, comma - start)));
        start = comma + 1;
    }
    cells.push_back(Trim(line.substr(start)));
    return cells;
}

void AddRow(std::vector<SheetRow>& rows, const std::string& line, int lineNumber) {
    if (!Trim(line).empty()) {
        rows.push_back({lineNumber, SplitCells(line)});
    }
}
}  // namespace

std::vector<SheetRow> LocalizationSheet::Split(const std::string& text, SheetProblem* problem) {
    const std::string marker = "[Newline]";
    std::vector<SheetRow> rows;
    std::string line;
    int lineNumber = 1;  // of the file, for messages: a marker is a break but not a line of the file
    int rowStart = 1;
    int quoteLine = 0;  // where the open quoted span began; 0 outside one
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool atMarker = text.compare(i, marker.size(), marker) == 0;
        if (c == '"' && (quoteLine ? EndsCell(text, i + 1, marker) : AtCellStart(line))) {
            quoteLine = quoteLine ? 0 : lineNumber;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;  // "\r\n" breaks a line as "\n" does
        } else if (c == '\n' || c == '\r' || atMarker) {
            lineNumber += atMarker ? 0 : 1;
            i += atMarker ? marker.size() - 1 : 0;
            if (quoteLine) {
                line += kLineBreak;
            } else {
                AddRow(rows, line, rowStart);
                line.clear();
                rowStart = lineNumber;
            }
        } else {
            line += quoteLine && c == ',' ? std::string(kComma) : std::string(1, c);
        }
    }
    if (quoteLine) {
        *problem = {quoteLine, "a quote opens a text that is never closed"};
        return rows;
    }
    AddRow(rows, line, rowStart);
    return rows;
}

std::string LocalizationSheet::Unescape(const std::string& cell) {
    std::string text = cell;
    ReplaceAll(text, kComma, ",");
    ReplaceAll(text, kLineBreak, "\n");
    return text;
}
