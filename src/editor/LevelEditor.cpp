/*
 * Applies the editing tools to one board, each as a single undo step. The painting tools get their
 * cells from kShapes and hand them to PaintCells, which adds the mirror images; the enemy and
 * theme tools change a copy of the board themselves. All of them end in Commit, which compares the
 * copy with the board and files the old one for undo.
 */
#include "editor/LevelEditor.h"

#include <algorithm>

namespace {
CellCode FileCodeOf(EnemyKind kind) {
    return static_cast<CellCode>(EnemyKinds::Of(kind).fileCode);
}
}  // namespace

int LevelEditor::EnemyCount(EnemyKind kind) const {
    const int code = static_cast<int>(FileCodeOf(kind));
    return static_cast<int>(std::count(board.Data().begin(), board.Data().end(), code));
}

bool LevelEditor::Brush(const std::vector<Cell>& path, int size, Paint paint) {
    if (std::find(kBrushSizes.begin(), kBrushSizes.end(), size) == kBrushSizes.end()) {
        return false;
    }
    return PaintCells(kShapes.Stroke(path, size), paint);
}

bool LevelEditor::Rect(Cell a, Cell b, Paint paint) {
    return PaintCells(kShapes.Rect(a, b), paint);
}

bool LevelEditor::Line(Cell a, Cell b, Paint paint) {
    return PaintCells(kShapes.Line(a, b), paint);
}

bool LevelEditor::Fill(Cell at, Paint paint) {
    if (!EditorBoard::Inside(at)) {
        return false;
    }
    // Enemies count as open floor here, so a fill flows past them. The test reads `board`, which
    // stays unchanged while PaintCells works on a copy.
    const bool ground = IsGround(board.At(at));
    return PaintCells(kShapes.Region(at, [&](Cell c) { return IsGround(board.At(c)) == ground; }), paint);
}

bool LevelEditor::PlaceEnemy(Cell at, EnemyKind kind) {
    if (!EditorBoard::Inside(at) || IsGround(board.At(at)) ||
        EnemyKinds::Of(kind).fileCode == Kind::kNoFileCode) {
        return false;
    }
    EditorBoard after = board;
    after.Set(at, FileCodeOf(kind));
    const std::vector<LevelFault> faults = after.Faults();
    // Only a fault that LoaderFault picks out refuses the enemy. Other faults may stand while the
    // board is being edited.
    if (LevelCheck::LoaderFault(faults)) {
        return false;  // one enemy too many
    }
    return Commit(std::move(after));
}

bool LevelEditor::RemoveEnemy(Cell at) {
    if (!EditorBoard::Inside(at) || !CellCodes::IsEnemy(board.At(at))) {
        return false;
    }
    EditorBoard after = board;
    after.Set(at, CellCode::Empty);
    return Commit(std::move(after));
}

bool LevelEditor::SetTheme(ThemeKind theme) {
    EditorBoard after = board;
    after.SetTheme(theme);
    return Commit(std::move(after));
}

bool LevelEditor::Undo() {
    if (undo.empty()) {
        return false;
    }
    redo.push_back(std::move(board));
    board = std::move(undo.back());
    undo.pop_back();
    return true;
}

bool LevelEditor::Redo() {
    if (redo.empty()) {
        return false;
    }
    // No limit check is needed: Undo and Redo only move steps between the two histories, so
    // together they never exceed kUndoSteps.
    undo.push_back(std::move(board));
    board = std::move(redo.back());
    redo.pop_back();
    return true;
}

bool LevelEditor::PaintCells(const std::vector<Cell>& cells, Paint paint) {
    EditorBoard after = board;
    for (const Cell c : kShapes.Mirrored(cells, mirror.leftRight, mirror.topBottom)) {
        if (paint == Paint::Ground) {
            after.Set(c, CellCode::Filled);  // an enemy under new ground goes with it
        } else if (IsGround(after.At(c))) {
            after.Set(c, CellCode::Empty);  // open floor keeps the enemies already on it
        }
    }
    return Commit(std::move(after));
}

bool LevelEditor::Commit(EditorBoard after) {
    // Leaving here also keeps the redo history, which a real change clears.
    if (after == board) {
        return false;
    }
    undo.push_back(std::move(board));
    // The 201st step drops the oldest board.
    if (undo.size() > kUndoSteps) {
        undo.pop_front();
    }
    board = std::move(after);
    // The redo boards followed from the board just replaced, so they no longer fit.
    redo.clear();
    return true;
}
