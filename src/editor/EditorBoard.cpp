/*
 * Turns level text into a board and a board back into text. Text is read twice: LevelData::Parse
 * checks it and yields the cell codes, then a plain JSON parse looks for the theme's name. The
 * loaders for files and shipped levels both end in FromFileText. Cells are stored column by
 * column, so loops with x outside and y inside visit them in storage order.
 */
#include "editor/EditorBoard.h"

#include <nlohmann/json.hpp>

#include "board/LevelData.h"
#include "platform/Assets.h"
#include "platform/TextFile.h"

namespace {
constexpr const char* kThemeMember = "theme";
}  // namespace

EditorBoard::EditorBoard() : data(kCellCount, static_cast<int>(CellCode::Empty)) {
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y < kHeight; ++y) {
            if (LevelCheck::InStrip(x, y, kWidth, kHeight)) {
                Set({x, y}, CellCode::Filled);
            }
        }
    }
}

std::optional<EditorBoard> EditorBoard::FromFileText(const std::string& text, std::string* error) {
    auto level = LevelData::Parse(text, kCellCount, error);
    if (!level) {
        return std::nullopt;
    }
    // Parse has read the text already: this only looks for the theme, and a missing or unknown one
    // plays on the first theme, as the file does in the game.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const auto it = doc.find(kThemeMember);
    // The type is checked before get, which throws on a member that is not a string.
    const std::optional<ThemeKind> theme =
        it != doc.end() && it->is_string() ? ThemeNamed(it->get<std::string>()) : std::nullopt;
    return FromCells(std::move(level->data), theme.value_or(ThemeKind::Meadow));
}

std::optional<EditorBoard> EditorBoard::FromFile(const std::filesystem::path& path, std::string* error,
                                                 bool* readable) {
    std::string text;
    TextFile::Problem problem = TextFile::Problem::None;
    const bool read = TextFile::Read(path, &text, TextFile::kLevelLimit, &problem);
    // Set before either failure return, so a caller can tell a file that could not be read (false)
    // from one that was read but holds no level (true).
    if (readable) {
        *readable = read;
    }
    if (!read) {
        *error = TextFile::Describe(problem, TextFile::kLevelLimit);
        return std::nullopt;
    }
    return FromFileText(text, error);
}

std::optional<EditorBoard> EditorBoard::FromShipped(const Assets& assets, int level, std::string* error) {
    const auto text = assets.LoadText("Levels/" + std::to_string(level), error, TextFile::kLevelLimit);
    auto board = text ? FromFileText(*text, error) : std::nullopt;
    if (board) {
        // ForLevel's entry lies in kTable, and its index there is the ThemeKind value. This
        // replaces whatever theme the text named.
        board->theme = static_cast<ThemeKind>(&ThemeKinds::ForLevel(level) - ThemeKinds::kTable.data());
    }
    return board;
}

EditorBoard EditorBoard::FromCells(std::vector<int> cells, ThemeKind kind) {
    EditorBoard board;
    board.data = std::move(cells);
    board.theme = kind;
    return board;
}

std::string EditorBoard::FileText() const {
    std::string text = "{\"data\": [\n";
    for (int x = 0; x < kWidth; ++x) {
        text += "  ";
        for (int y = 0; y < kHeight; ++y) {
            text += std::to_string(data[Index({x, y})]);
            // Only the very last cell, x = kWidth - 1 and y = kHeight - 1, goes without a comma.
            if (x + 1 < kWidth || y + 1 < kHeight) {
                text += ',';
            }
        }
        text += '\n';
    }
    return text + "], \"" + kThemeMember + "\": \"" + std::string(ThemeKinds::Of(theme).scene) + "\"}\n";
}

int EditorBoard::PlayLevel() const {
    // Level numbers start at 1, so remainder 0 is first met at kThemeCount itself; remainder 2
    // gives level 2.
    const int remainder = ThemeKinds::Of(theme).levelRemainder;
    return remainder == 0 ? BoardTheme::kThemeCount : remainder;
}

std::optional<ThemeKind> EditorBoard::ThemeNamed(const std::string& name) {
    for (size_t i = 0; i < ThemeKinds::kTable.size(); ++i) {
        if (ThemeKinds::kTable[i].scene == name) {
            return static_cast<ThemeKind>(i);
        }
    }
    return std::nullopt;
}
