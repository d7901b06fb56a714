#pragma once

#include <optional>
#include <vector>

#include "board/Cell.h"
#include "editor/LevelEditor.h"
#include "kinds/EnemyKinds.h"

// What the editor's pointer and cursor do to the board: the tool in hand, its brush and paint, the enemy
// it places. A stroke, a rectangle or a line shows on the board while it is drawn and ends as one step
// to undo.
class EditorTools {
public:
    enum class Tool { Brush, Rect, Line, Fill, Enemy, Erase };
    // The enemies a level file places, in the order the enemy tool steps through them.
    static std::vector<EnemyKind> PlaceableEnemies();

    Tool tool = Tool::Brush;  // set through Choose
    int brush = LevelEditor::kBrushSizes[0];
    LevelEditor::Paint paint = LevelEditor::Paint::Ground;
    EnemyKind enemy = EnemyKind::Ball;
    Cell cursor{EditorBoard::kWidth / 2, EditorBoard::kHeight / 2};

    // A new tool forgets a corner the cursor set for the one before.
    void Choose(Tool chosen) {
        tool = chosen;
        cursorAnchor.reset();
    }
    void NextBrush();
    void NextEnemy();

    // A press, its travel and its release on the board.
    void Begin(LevelEditor& editor, Cell at);
    void Move(LevelEditor& editor, Cell at);
    void End(LevelEditor& editor, Cell at);
    // Takes back what the stroke in progress drew (a second finger came down to pan).
    void Cancel(LevelEditor& editor);
    bool Drawing() const { return anchor.has_value(); }

    // The cursor one cell that way, kept on the board.
    void MoveCursor(int dx, int dy);
    // The tool at the cursor; a rectangle or a line takes two presses, its corners.
    void ApplyAtCursor(LevelEditor& editor);
    // The first corner the cursor set for a rectangle or a line, if one waits for its second.
    std::optional<Cell> CursorAnchor() const { return cursorAnchor; }

private:
    // Draws the stroke from the anchor to `to` afresh over what it drew before.
    void Redraw(LevelEditor& editor, Cell to);
    bool Apply(LevelEditor& editor, Cell from, Cell to);
    bool DrawsShapes() const { return tool == Tool::Brush || tool == Tool::Rect || tool == Tool::Line; }

    std::optional<Cell> anchor;
    std::vector<Cell> path;
    bool drewStep = false;  // the stroke in progress is the editor's newest undo step
    std::optional<Cell> cursorAnchor;
};
