#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "board/LevelCheck.h"
#include "kinds/CellCodes.h"
#include "kinds/ThemeKinds.h"

class Assets;

// A level as the editor holds it: the file codes of every cell and the theme it plays on. It reads and
// writes the level file format; the theme rides along as a member the game's loader passes over.
class EditorBoard {
public:
    static constexpr int kWidth = LevelCheck::kWidth;
    static constexpr int kHeight = LevelCheck::kHeight;
    static constexpr int kCellCount = kWidth * kHeight;

    // Ground along the edges, open floor inside, no enemies, the first theme.
    EditorBoard();

    // A level file's text; nullopt with the reason in `error` when it is not one.
    static std::optional<EditorBoard> FromFileText(const std::string& text, std::string* error);
    // A level file on disk. On failure `error` says why and `readable` (if given) whether the file could
    // be read at all.
    static std::optional<EditorBoard> FromFile(const std::filesystem::path& path, std::string* error,
                                               bool* readable = nullptr);
    // A shipped level, on the theme it plays on in the game.
    static std::optional<EditorBoard> FromShipped(const Assets& assets, int level, std::string* error);
    // `data` holds kCellCount known file codes.
    static EditorBoard FromCells(std::vector<int> data, ThemeKind theme);
    // The text of the level file, laid out as the shipped ones: one line per column.
    std::string FileText() const;

    static bool Inside(Cell c) { return c.x >= 0 && c.x < kWidth && c.y >= 0 && c.y < kHeight; }
    CellCode At(Cell c) const { return static_cast<CellCode>(data[Index(c)]); }
    void Set(Cell c, CellCode code) { data[Index(c)] = static_cast<int>(code); }
    const std::vector<int>& Data() const { return data; }

    ThemeKind Theme() const { return theme; }
    void SetTheme(ThemeKind kind) { theme = kind; }
    // The lowest level number that plays on this board's theme.
    int PlayLevel() const;

    std::vector<LevelFault> Faults() const { return LevelCheck::Check(data, kWidth, kHeight); }
    bool Playable() const { return Faults().empty(); }

    bool operator==(const EditorBoard&) const = default;

private:
    static size_t Index(Cell c) { return static_cast<size_t>(c.x * kHeight + c.y); }
    static std::optional<ThemeKind> ThemeNamed(const std::string& name);

    std::vector<int> data;
    ThemeKind theme = ThemeKind::Meadow;
};
