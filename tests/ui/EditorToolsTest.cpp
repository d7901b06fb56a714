/*
 * Drives the editor's drawing tools by pointer and by cursor, with no window, and compares the
 * resulting board with an expected one. Strokes go through Begin, Move and End or Cancel; the undo
 * history is then used to show how many steps a gesture left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/EditorTools.h"

namespace {
int GroundCount(const EditorBoard& board) {
    return static_cast<int>(
        std::count(board.Data().begin(), board.Data().end(), static_cast<int>(CellCode::Filled)));
}
}  // namespace

// A stroke shows as it is drawn and ends as one step to undo, whatever it passed through.
TEST(EditorToolsTest, AStrokeShowsWhileDrawnAndIsOneStepToUndo) {
    LevelEditor editor;
    // Counted first, so that ground a new board already holds drops out of the sums.
    const int blank = GroundCount(editor.Board());
    EditorTools tools;
    tools.brush = 3;
    tools.Begin(editor, {10, 10});
    EXPECT_EQ(GroundCount(editor.Board()), blank + 9);
    for (int x = 11; x <= 30; ++x) {
        tools.Move(editor, {x, 10});
    }
    tools.End(editor, {30, 10});
    // Centres 10 to 30 with a brush of 3 reach columns 9 to 31, which makes 23 columns of 3 cells.
    EXPECT_EQ(GroundCount(editor.Board()), blank + 3 * 23);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Board(), EditorBoard());
    EXPECT_FALSE(editor.CanUndo());
}

TEST(EditorToolsTest, ARectangleFollowsThePointerAndEndsWhereItIsLetGo) {
    LevelEditor editor;
    EditorTools tools;
    tools.Choose(EditorTools::Tool::Rect);
    tools.Begin(editor, {10, 10});
    // The pointer goes far out and comes back, so cells of the larger rectangle would show if a
    // preview were not taken back.
    tools.Move(editor, {30, 30});
    tools.Move(editor, {12, 13});
    tools.End(editor, {12, 13});
    LevelEditor expected;
    ASSERT_TRUE(expected.Rect({10, 10}, {12, 13}, LevelEditor::Paint::Ground));
    EXPECT_EQ(editor.Board(), expected.Board());
    editor.Undo();
    EXPECT_FALSE(editor.CanUndo());
}

TEST(EditorToolsTest, ASecondFingerTakesBackTheStrokeInProgress) {
    LevelEditor editor;
    ASSERT_TRUE(editor.Rect({5, 5}, {6, 6}, LevelEditor::Paint::Ground));
    const EditorBoard before = editor.Board();
    EditorTools tools;
    tools.Begin(editor, {20, 20});
    tools.Move(editor, {25, 20});
    tools.Cancel(editor);
    EXPECT_EQ(editor.Board(), before);
    EXPECT_FALSE(tools.Drawing());
    // This undo uses up the rectangle drawn at the start; a cancelled stroke that had left a step
    // would leave one more.
    editor.Undo();
    EXPECT_FALSE(editor.CanUndo()) << "the earlier step is the only one left";
}

TEST(EditorToolsTest, TheCursorSetsARectanglesCornersAndANewToolForgetsTheFirst) {
    LevelEditor editor;
    EditorTools tools;
    tools.Choose(EditorTools::Tool::Line);
    tools.cursor = {10, 20};
    tools.ApplyAtCursor(editor);
    EXPECT_EQ(tools.CursorAnchor(), (Cell{10, 20}));
    // The first press only sets the anchor, so there is nothing to undo yet.
    EXPECT_FALSE(editor.CanUndo());
    tools.Choose(EditorTools::Tool::Rect);
    EXPECT_FALSE(tools.CursorAnchor());
    // The cursor is still at (10, 20) and sets the first corner there; the two moves then bring it
    // to (12, 21).
    tools.ApplyAtCursor(editor);
    tools.MoveCursor(2, 0);
    tools.MoveCursor(0, 1);
    tools.ApplyAtCursor(editor);
    LevelEditor expected;
    expected.Rect({10, 20}, {12, 21}, LevelEditor::Paint::Ground);
    EXPECT_EQ(editor.Board(), expected.Board());
    tools.MoveCursor(-100, 100);
    EXPECT_EQ(tools.cursor, (Cell{0, EditorBoard::kHeight - 1})) << "kept on the board";
}

TEST(EditorToolsTest, TheEnemyToolStepsThroughTheKindsALevelFilePlaces) {
    EditorTools tools;
    const std::vector<EnemyKind> kinds = EditorTools::PlaceableEnemies();
    EXPECT_EQ(kinds.size(), CellCodes::kEnemies.size());
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EnemyKind::Bomb), 0);
    // The first step gives kinds[1] and the last wraps round to kinds[0], so the loop covers one
    // whole cycle.
    for (size_t i = 1; i <= kinds.size(); ++i) {
        tools.NextEnemy();
        EXPECT_EQ(tools.enemy, kinds[i % kinds.size()]);
    }
    for (const int size : {3, 5, 1}) {
        tools.NextBrush();
        EXPECT_EQ(tools.brush, size);
    }
}
