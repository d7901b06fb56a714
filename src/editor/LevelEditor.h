#pragma once

#include <array>
#include <deque>
#include <vector>

#include "editor/BoardShapes.h"
#include "editor/EditorBoard.h"
#include "kinds/EnemyKinds.h"

// The level editor's tools over one board. Every tool is one step to undo, whatever number of cells it
// changes; a tool that changes nothing is no step.
class LevelEditor {
public:
    static constexpr std::array<int, 3> kBrushSizes{1, 3, 5};
    static constexpr size_t kUndoSteps = 200;

    // What the painting tools lay: ground or open floor.
    enum class Paint { Ground, Open };
    struct Mirror {
        bool leftRight = false;
        bool topBottom = false;
    };

    explicit LevelEditor(EditorBoard start = {}) : board(std::move(start)) {}

    const EditorBoard& Board() const { return board; }
    int EnemyCount(EnemyKind kind) const;

    // Painting follows the mirror modes in force.
    void SetMirror(Mirror modes) { mirror = modes; }
    Mirror MirrorModes() const { return mirror; }

    // A drag of the brush through `path`; `size` is one of kBrushSizes.
    bool Brush(const std::vector<Cell>& path, int size, Paint paint);
    bool Rect(Cell a, Cell b, Paint paint);
    bool Line(Cell a, Cell b, Paint paint);
    // Lays `paint` over the area of ground, or of open floor with its enemies, that `at` belongs to.
    bool Fill(Cell at, Paint paint);
    // Open floor only, and no more than the board may hold; an enemy there is replaced.
    bool PlaceEnemy(Cell at, EnemyKind kind);
    bool RemoveEnemy(Cell at);
    bool SetTheme(ThemeKind theme);

    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    bool Undo();
    bool Redo();

private:
    static constexpr BoardShapes kShapes{EditorBoard::kWidth, EditorBoard::kHeight};

    bool PaintCells(const std::vector<Cell>& cells, Paint paint);
    // Keeps the board as it was for undo when `after` differs from it.
    bool Commit(EditorBoard after);
    static bool IsGround(CellCode code) { return code == CellCode::Filled; }

    EditorBoard board;
    Mirror mirror;
    std::deque<EditorBoard> undo;
    std::vector<EditorBoard> redo;
};
