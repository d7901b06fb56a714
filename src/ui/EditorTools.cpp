/*
 * Turns pointer strokes and cursor presses into edits on a `LevelEditor`. `Begin`, `Move` and
 * `End` follow a stroke: a brush, rectangle or line is redrawn at each new cell by undoing its
 * last step and applying the whole shape again, while the other tools act once, on the press.
 * Cursor presses go to `Apply` with no preview.
 */
#include "ui/EditorTools.h"

#include <algorithm>

std::vector<EnemyKind> EditorTools::PlaceableEnemies() {
    std::vector<EnemyKind> kinds;
    for (const CellCode code : CellCodes::kEnemies) {
        kinds.push_back(*CellCodes::EnemyAt(static_cast<long long>(code)));
    }
    return kinds;
}

void EditorTools::NextBrush() {
    const auto* at = std::find(LevelEditor::kBrushSizes.begin(), LevelEditor::kBrushSizes.end(), brush);
    // A size not in the list leads to the first; after the last of three, index 3 % 3 wraps to 0.
    const auto next = at == LevelEditor::kBrushSizes.end() ? 0 : (at - LevelEditor::kBrushSizes.begin() + 1);
    brush = LevelEditor::kBrushSizes[static_cast<size_t>(next) % LevelEditor::kBrushSizes.size()];
}

void EditorTools::NextEnemy() {
    const std::vector<EnemyKind> kinds = PlaceableEnemies();
    const auto at = std::find(kinds.begin(), kinds.end(), enemy);
    enemy = at == kinds.end() || at + 1 == kinds.end() ? kinds.front() : *(at + 1);
}

void EditorTools::Begin(LevelEditor& editor, Cell at) {
    cursor = at;
    cursorAnchor.reset();
    // These tools set no anchor, so `Move` ignores the travel that follows.
    if (!DrawsShapes()) {
        Apply(editor, at, at);
        return;
    }
    anchor = at;
    path = {at};
    drewStep = false;
    Redraw(editor, at);
}

void EditorTools::Move(LevelEditor& editor, Cell at) {
    if (!anchor || at == cursor) {
        return;
    }
    cursor = at;
    path.push_back(at);
    Redraw(editor, at);
}

void EditorTools::End(LevelEditor& editor, Cell at) {
    // A release on a new cell still counts towards the shape.
    Move(editor, at);
    anchor.reset();
    path.clear();
    drewStep = false;
}

void EditorTools::Cancel(LevelEditor& editor) {
    if (drewStep) {
        editor.Undo();
    }
    anchor.reset();
    path.clear();
    drewStep = false;
}

void EditorTools::Redraw(LevelEditor& editor, Cell to) {
    // Without a step of its own, the stroke would undo an edit made before it began.
    if (drewStep) {
        editor.Undo();
    }
    drewStep = Apply(editor, *anchor, to);
}

bool EditorTools::Apply(LevelEditor& editor, Cell from, Cell to) {
    switch (tool) {
    // A cursor press has no path, so the brush gets just the one cell.
    case Tool::Brush: return editor.Brush(path.empty() ? std::vector<Cell>{to} : path, brush, paint);
    case Tool::Rect: return editor.Rect(from, to, paint);
    case Tool::Line: return editor.Line(from, to, paint);
    case Tool::Fill: return editor.Fill(to, paint);
    case Tool::Enemy: return editor.PlaceEnemy(to, enemy);
    case Tool::Erase: return editor.RemoveEnemy(to);
    }
    return false;
}

void EditorTools::MoveCursor(int dx, int dy) {
    cursor = {std::clamp(cursor.x + dx, 0, EditorBoard::kWidth - 1),
              std::clamp(cursor.y + dy, 0, EditorBoard::kHeight - 1)};
}

void EditorTools::ApplyAtCursor(LevelEditor& editor) {
    const bool twoCorners = tool == Tool::Rect || tool == Tool::Line;
    if (twoCorners && !cursorAnchor) {
        cursorAnchor = cursor;
        return;
    }
    const Cell from = cursorAnchor.value_or(cursor);
    cursorAnchor.reset();
    path.clear();
    Apply(editor, from, cursor);
}
