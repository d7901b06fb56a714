#include "editor/EditorBoard.h"

#include "board/LevelData.h"

#include <nlohmann/json.hpp>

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
    const std::optional<ThemeKind> theme =
        it != doc.end() && it->is_string() ? ThemeNamed(it->get<std::string>()) : std::nullopt;
    return FromCells(std::move(level->data), theme.value_or(ThemeKind::Meadow));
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
            if (x + 1 < kWidth || y + 1 < kHeight) {
                text += ',';
            }
        }
        text += '\n';
    }
    return text + "], \"" + kThemeMember + "\": \"" + std::string(ThemeKinds::Of(theme).scene) + "\"}\n";
}

int EditorBoard::PlayLevel() const {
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
