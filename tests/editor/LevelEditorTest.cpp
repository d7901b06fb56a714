/*
 * Exercises the 64 by 48 editor board and the tools that change it. The editor holds a board; its
 * tools, undo and redo report whether they did anything, and the tests judge the outcome by
 * comparing editor.Board() with a copy taken earlier or with a fresh blank board. The board tests
 * then take such a board through its file text, its list of faults and its theme. Those that start
 * from shipped levels read the assets folder named by VELNA_SOURCE_ASSETS.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/LevelEditor.h"
#include "platform/Assets.h"
#include "platform/TextFile.h"
#include "support/ShippedBoard.h"

namespace {
using Paint = LevelEditor::Paint;

int Count(const EditorBoard& board, CellCode code) {
    return static_cast<int>(std::count(board.Data().begin(), board.Data().end(), static_cast<int>(code)));
}

// Cells that differ between two boards.
int Changed(const EditorBoard& a, const EditorBoard& b) {
    int n = 0;
    // The size of a bounds the reads from b as well, so both boards must have the same number of
    // cells.
    for (size_t i = 0; i < a.Data().size(); ++i) {
        n += a.Data()[i] != b.Data()[i] ? 1 : 0;
    }
    return n;
}

}  // namespace

TEST(EditorBoard, StartsBlankWithTheGroundStripAndIsPlayable) {
    const EditorBoard board;
    // The strip is three cells deep on every side, which leaves 58 by 42 open cells: 3072 - 2436 =
    // 636 cells of ground. The corner checks below pin its inner edge, with x = 60 still open and
    // x = 61 already ground.
    EXPECT_EQ(Count(board, CellCode::Filled), 64 * 48 - 58 * 42);
    EXPECT_EQ(board.At({2, 20}), CellCode::Filled);
    EXPECT_EQ(board.At({3, 3}), CellCode::Empty);
    EXPECT_EQ(board.At({60, 44}), CellCode::Empty);
    EXPECT_EQ(board.At({61, 44}), CellCode::Filled);
    EXPECT_TRUE(board.Playable());
}

TEST(LevelEditor, EachToolCoversItsCells) {
    struct Case {
        const char* tool;
        std::function<bool(LevelEditor&)> apply;
        // Counts the cells whose code changed, not the cells the tool touched: painting ground on
        // ground adds nothing.
        int cells;
    };
    const std::vector<Case> cases{
        {"brush 1",
         [](LevelEditor& e) {
             return e.Brush({{20, 20}}, 1, Paint::Ground);
         },
         1},
        {"brush 3",
         [](LevelEditor& e) {
             return e.Brush({{20, 20}}, 3, Paint::Ground);
         },
         9},
        {"brush 5",
         [](LevelEditor& e) {
             return e.Brush({{20, 20}}, 5, Paint::Ground);
         },
         25},
        {"brush drag joins its gaps",
         [](LevelEditor& e) {
             // Only the two end points are given, so the brush has to fill x = 10 to 20 itself,
             // both ends included.
             return e.Brush({{10, 10}, {20, 10}}, 1, Paint::Ground);
         },
         11},
        {"brush 3 drag",
         [](LevelEditor& e) {
             // The 3 by 3 brush reaches one cell past both ends: x = 9 to 21 is 13 columns, times
             // 3 rows.
             return e.Brush({{10, 10}, {20, 10}}, 3, Paint::Ground);
         },
         39},
        {"brush at the edge is clipped",
         [](LevelEditor& e) {
             // The brush covers 1 to 5 on both axes, but cells 1 and 2 lie in the strip and are
             // ground already. Only 3 to 5 on both axes changes, 3 * 3 = 9.
             return e.Brush({{3, 3}}, 5, Paint::Ground);
         },
         9},
        {"rect",
         [](LevelEditor& e) {
             // The corners come in reverse order and both count: x = 10 to 12 by y = 10 to 14 is 3
             // * 5 cells.
             return e.Rect({12, 14}, {10, 10}, Paint::Ground);
         },
         15},
        {"line",
         [](LevelEditor& e) {
             // Steps go sideways or up and down, never diagonally, so the length is 5 + 2 steps
             // plus the starting cell.
             return e.Line({10, 10}, {15, 12}, Paint::Ground);
         },
         8},
        {"open floor on ground",
         [](LevelEditor& e) {
             // Of the 25 cells in the square, the 4 with x and y both 3 or 4 are open from the
             // start, which leaves 21 to change.
             return e.Rect({0, 0}, {4, 4}, Paint::Open);
         },
         21},
    };
    for (const Case& c : cases) {
        LevelEditor editor;
        // Must be a copy and not a reference, or it could follow the editor's changes and the
        // comparison would find no difference.
        const EditorBoard before = editor.Board();
        EXPECT_TRUE(c.apply(editor)) << c.tool;
        EXPECT_EQ(Changed(before, editor.Board()), c.cells) << c.tool;
    }
    LevelEditor editor;
    EXPECT_FALSE(editor.Brush({{20, 20}}, 2, Paint::Ground)) << "only the offered brush sizes";
    EXPECT_FALSE(editor.Rect({0, 0}, {2, 2}, Paint::Ground)) << "ground on ground changes nothing";
    // Neither refused call above may leave a step behind, or the player would undo something that
    // never happened.
    EXPECT_FALSE(editor.CanUndo());
}

TEST(LevelEditor, LinesAreUnbrokenSoTheyWallOffAFill) {
    // The ends give steep lines to the right, one steep line to the left and a level one, so both
    // directions of x and a zero difference in y are covered.
    for (const Cell end : {Cell{40, 44}, Cell{44, 40}, Cell{3, 44}, Cell{30, 3}}) {
        const BoardShapes shapes(64, 48);
        const std::vector<Cell> line = shapes.Line({10, 3}, end);
        for (size_t i = 1; i < line.size(); ++i) {
            // The distances in x and y must add up to exactly 1: a diagonal step would give 2 and
            // a repeated cell 0.
            EXPECT_EQ(std::abs(line[i].x - line[i - 1].x) + std::abs(line[i].y - line[i - 1].y), 1);
        }
        EXPECT_EQ(line.back(), end);
    }
}

TEST(LevelEditor, MirrorModesPaintTheImagesToo) {
    struct Case {
        LevelEditor::Mirror mirror;
        std::vector<Cell> painted;
    };
    // The first flag mirrors x and the second y. On 64 by 48 cells x = 5 lands on 63 - 5 = 58 and
    // y = 6 on 47 - 6 = 41; with both flags the cell mirrored on both axes is painted too.
    const std::vector<Case> cases{
        {{false, false}, {{5, 6}}},
        {{true, false}, {{5, 6}, {58, 6}}},
        {{false, true}, {{5, 6}, {5, 41}}},
        {{true, true}, {{5, 6}, {58, 6}, {5, 41}, {58, 41}}},
    };
    for (const Case& c : cases) {
        LevelEditor editor;
        editor.SetMirror(c.mirror);
        editor.Brush({{5, 6}}, 1, Paint::Ground);
        // The count rules out stray cells and the loop below finds the expected ones, so together
        // they prove that exactly these cells were painted.
        EXPECT_EQ(Changed(EditorBoard(), editor.Board()), static_cast<int>(c.painted.size()));
        for (const Cell cell : c.painted) {
            EXPECT_EQ(editor.Board().At(cell), CellCode::Filled) << cell.x << ", " << cell.y;
        }
    }
}

TEST(LevelEditor, FloodFillStopsAtWallsAndTakesTheEnemiesOfWhatItCovers) {
    LevelEditor editor;
    // Runs the full height of the board, so the open floor falls into two halves that touch
    // nowhere.
    ASSERT_TRUE(editor.Line({30, 0}, {30, 47}, Paint::Ground));
    ASSERT_TRUE(editor.Line({40, 0}, {63, 23}, Paint::Ground));  // a slanted wall: the corner behind it
    ASSERT_TRUE(editor.PlaceEnemy({10, 10}, EnemyKind::Ball));
    ASSERT_TRUE(editor.PlaceEnemy({35, 10}, EnemyKind::Heavy));
    // The start cell holds an enemy, not the empty code, so the fill has to treat enemies as open
    // floor both where it starts and where it spreads.
    ASSERT_TRUE(editor.Fill({10, 10}, Paint::Ground)) << "filling from an enemy's cell";
    EXPECT_EQ(editor.Board().At({29, 40}), CellCode::Filled);
    EXPECT_EQ(editor.Board().At({31, 40}), CellCode::Empty);
    EXPECT_EQ(editor.EnemyCount(EnemyKind::Ball), 0);
    EXPECT_EQ(editor.EnemyCount(EnemyKind::Heavy), 1);
    // The wall follows y = x - 40, so {60, 4} lies above it in the corner, while {45, 20} and the
    // heavy ball at {35, 10} lie on the other side.
    ASSERT_TRUE(editor.Fill({60, 4}, Paint::Ground)) << "the corner behind the slanted wall";
    EXPECT_EQ(editor.Board().At({62 - 3, 3}), CellCode::Filled);
    EXPECT_EQ(editor.Board().At({45, 20}), CellCode::Empty) << "no leak through the slanted wall";
    EXPECT_EQ(editor.Board().At({35, 10}), CellCode::HeavyBall);

    // Both walls run into the strip and the earlier fills touch them, so all the ground hangs
    // together and one fill from the corner opens the whole of it.
    ASSERT_TRUE(editor.Fill({0, 0}, Paint::Open)) << "the ground, strip and all, is one area";
    EXPECT_EQ(Count(editor.Board(), CellCode::Filled), 0);
    EXPECT_EQ(editor.EnemyCount(EnemyKind::Heavy), 1) << "open floor keeps its enemies";
    // Columns end at 63, so x = 64 is the first one off the board. Cells outside must be refused
    // before they are used as an index.
    EXPECT_FALSE(editor.Fill({64, 0}, Paint::Ground));
    EXPECT_FALSE(editor.Fill({-1, 5}, Paint::Ground));
}

TEST(LevelEditor, EnemiesStandOnOpenFloorOnlyUpToTheLimit) {
    LevelEditor editor;
    EXPECT_FALSE(editor.PlaceEnemy({1, 1}, EnemyKind::Ball)) << "on ground";
    EXPECT_FALSE(editor.PlaceEnemy({20, 20}, EnemyKind::Bomb)) << "bombs are the game's, not the file's";
    EXPECT_FALSE(editor.PlaceEnemy({64, 20}, EnemyKind::Ball));
    // Every kind goes into the same cell, so each placement after the first also tests replacing.
    for (const EnemyKind kind : {EnemyKind::Ball, EnemyKind::Heavy, EnemyKind::Super, EnemyKind::Harvester}) {
        EXPECT_TRUE(editor.PlaceEnemy({20, 20}, kind));
        EXPECT_EQ(editor.EnemyCount(kind), 1);
    }
    EXPECT_EQ(editor.EnemyCount(EnemyKind::Ball), 0) << "a new enemy replaces the one in its cell";
    EXPECT_TRUE(editor.RemoveEnemy({20, 20}));
    EXPECT_FALSE(editor.RemoveEnemy({20, 20}));

    // Fills row 4 from x = 4 to 53 with 50 balls and row 5 from x = 4 to 17 with the other 14,
    // which makes 64.
    for (int i = 0; i < 64; ++i) {
        ASSERT_TRUE(editor.PlaceEnemy({4 + i % 50, 4 + i / 50}, EnemyKind::Ball)) << i;
    }
    // The cell is open and empty, so only the limit can be the reason for the refusal.
    EXPECT_FALSE(editor.PlaceEnemy({30, 30}, EnemyKind::Super)) << "the 65th";
    EXPECT_TRUE(editor.PlaceEnemy({4, 4}, EnemyKind::Super)) << "replacing one keeps the count";

    // Covers 3 to 5 on both axes: the super ball at {4, 4} and the balls at {5, 4}, {4, 5} and {5,
    // 5}. Of the 63 balls left after the replacement, 60 remain.
    ASSERT_TRUE(editor.Brush({{4, 4}}, 3, Paint::Ground));
    EXPECT_EQ(editor.EnemyCount(EnemyKind::Super), 0) << "ground buries what stood there";
    EXPECT_EQ(editor.EnemyCount(EnemyKind::Ball), 60);
}

TEST(LevelEditor, UndoAndRedoWalkEveryStepBothWays) {
    LevelEditor editor;
    // seen[i] is the board after i steps, with the blank board at 0, so undoing step i must give
    // seen[i - 1].
    std::vector<EditorBoard> seen{editor.Board()};
    for (int i = 0; i < 150; ++i) {
        // Every step has to change something, or the assertion fails. Strokes stay in rows 4 to 11
        // and enemies in rows 30 to 32, so they never meet, and the 50 enemies stay below the
        // limit of 64.
        const Cell at{4 + i % 55, 4 + i / 55};
        ASSERT_TRUE(i % 3 == 2 ? editor.PlaceEnemy({at.x, at.y + 26}, EnemyKind::Harvester)
                               : editor.Brush({at, {at.x, at.y + 5}}, 1, Paint::Ground));
        seen.push_back(editor.Board());
    }
    // A theme change counts as a step like any other, which brings the total to 151. The undo
    // history must hold at least that many for the loop to get back to the blank board.
    editor.SetTheme(ThemeKind::Winter);
    seen.push_back(editor.Board());
    for (size_t i = seen.size() - 1; i > 0; --i) {
        ASSERT_TRUE(editor.Undo());
        ASSERT_EQ(editor.Board(), seen[i - 1]) << i;
    }
    EXPECT_FALSE(editor.Undo());
    for (size_t i = 1; i < seen.size(); ++i) {
        ASSERT_TRUE(editor.Redo());
        ASSERT_EQ(editor.Board(), seen[i]) << i;
    }
    EXPECT_FALSE(editor.Redo());
    // Leaves one step to redo, so that the rectangle has something to drop.
    editor.Undo();
    editor.Rect({40, 40}, {41, 41}, Paint::Ground);
    EXPECT_FALSE(editor.CanRedo()) << "a new step drops the steps undone";
}

TEST(LevelEditor, UndoKeepsTheNewestStepsOnly) {
    LevelEditor editor;
    // Each step paints one fresh cell, so the number of changed cells equals the number of steps
    // still applied.
    for (int i = 0; i < static_cast<int>(LevelEditor::kUndoSteps) + 30; ++i) {
        ASSERT_TRUE(editor.Brush({{4 + i % 55, 4 + i / 55}}, 1, Paint::Ground));
    }
    int undone = 0;
    while (editor.Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(LevelEditor::kUndoSteps));
    // The 30 oldest steps fell out of the history, so their cells stay painted once nothing is
    // left to undo.
    EXPECT_EQ(Changed(EditorBoard(), editor.Board()), 30);
}

TEST(EditorBoard, FileTextReadsBackToTheSameBoard) {
    LevelEditor editor(Shipped(37));
    editor.PlaceEnemy({30, 30}, EnemyKind::Super);
    editor.SetTheme(ThemeKind::Desert);
    std::string error;
    const auto again = EditorBoard::FromFileText(editor.Board().FileText(), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, editor.Board());
    EXPECT_EQ(again->PlayLevel(), 1) << "level 1 plays in the desert";
}

TEST(EditorBoard, WritesAShippedLevelAsItShips) {
    for (const int level : {1, 45, 90}) {
        std::string shipped;
        ASSERT_TRUE(TextFile::Read(
            std::filesystem::path(VELNA_SOURCE_ASSETS) / "Levels" / (std::to_string(level) + ".json"),
            &shipped));
        const std::string written = Shipped(level).FileText();
        // The same lines; only the theme is added at the end.
        const size_t cells = shipped.rfind(']');
        EXPECT_EQ(written.substr(0, cells + 1), shipped.substr(0, cells + 1)) << level;
    }
}

TEST(EditorBoard, FaultsNameTheCellsAtFault) {
    LevelEditor editor;
    // Cuts through the whole depth of the strip, y = 0 to 2. The enemy set on the middle cell does
    // not close the gap, so all three cells are reported.
    editor.Line({20, 0}, {20, 2}, Paint::Open);
    editor.PlaceEnemy({20, 1}, EnemyKind::Ball);
    auto faults = editor.Board().Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_STREQ(faults[0].key, "LevelFaultStripOpen");
    EXPECT_FALSE(faults[0].refusedByLoader);
    EXPECT_EQ(faults[0].cells, (std::vector<Cell>{{20, 0}, {20, 1}, {20, 2}}));

    // The gap joins the open floor, so this fill closes it and buries the enemy too. That is why
    // the strip fault is gone and only the lack of open floor remains.
    editor.Fill({30, 30}, Paint::Ground);
    faults = editor.Board().Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_STREQ(faults[0].key, "LevelFaultNoOpenCell");
    EXPECT_TRUE(faults[0].refusedByLoader);
}

TEST(EditorBoard, StartsFromAShippedLevelOnItsThemeOrFromAFile) {
    const Assets assets(VELNA_SOURCE_ASSETS);
    std::string error;
    const std::vector<std::pair<int, ThemeKind>> levels{
        {21, ThemeKind::Meadow}, {22, ThemeKind::Desert}, {23, ThemeKind::Winter}};
    for (const auto& [level, theme] : levels) {
        const auto board = EditorBoard::FromShipped(assets, level, &error);
        ASSERT_TRUE(board) << error;
        EXPECT_EQ(board->Theme(), theme) << level;
        EXPECT_EQ(board->Data(), Shipped(level).Data());
        // A board stores its theme, while play takes a level number; PlayLevel has to give a
        // number whose scene matches that theme.
        EXPECT_EQ(ThemeKinds::ForLevel(board->PlayLevel()).scene, ThemeKinds::Of(theme).scene);
    }
    EXPECT_FALSE(EditorBoard::FromShipped(assets, 91, &error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;

    // Starts out as true so that the failing call has to clear it. The successful call further
    // down must in turn set it again.
    bool readable = true;
    EXPECT_FALSE(EditorBoard::FromFile(VELNA_SOURCE_ASSETS, &error, &readable)) << "a folder";
    EXPECT_FALSE(readable);
    const auto file = EditorBoard::FromFile(std::filesystem::path(VELNA_SOURCE_ASSETS) / "Levels" / "5.json",
                                            &error, &readable);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(readable);
    EXPECT_EQ(file->Data(), Shipped(5).Data());
}
