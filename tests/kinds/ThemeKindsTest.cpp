/*
 * Checks that the static lookup tables behind themes and level files agree with the code that uses
 * them. The theme tests go from table rows to scene names and back, then from level numbers to
 * rows, and compare addresses, so a lookup has to return the table's own row and not an equal
 * copy. The cell code test walks the enemy table and the code table separately, so a code added to
 * one of them alone shows up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "board/BaseMap.h"
#include "kinds/CellCodes.h"
#include "kinds/ThemeKinds.h"
#include "scenes/BoardScene.h"
#include "ui/LevelManager.h"

TEST(ThemeKindsTest, EachThemesScenesAreBoardScenesThatMapBackToIt) {
    const std::vector<std::string>& boards = BoardScene::Names();
    // Two scenes per theme: a board scene registered without a theme row breaks this count even
    // though the loop below would pass.
    EXPECT_EQ(boards.size(), 2 * ThemeKinds::kTable.size());
    for (const BoardTheme& theme : ThemeKinds::kTable) {
        for (const std::string_view scene : {theme.scene, theme.secondScene}) {
            EXPECT_EQ(ThemeKinds::Find(scene), &theme) << scene;
            EXPECT_NE(std::find(boards.begin(), boards.end(), scene), boards.end()) << scene;
        }
    }
    // Near misses count as unknown: the real name, checked further down, is spelled
    // "MainGameDessert". Find answers null for them, while ForScene falls back to the Meadow row.
    for (const std::string scene : {"LevelSelect", "MainGame2", "MainGameDesert", ""}) {
        EXPECT_EQ(ThemeKinds::Find(scene), nullptr) << scene;
        EXPECT_EQ(&ThemeKinds::ForScene(scene), &ThemeKinds::Of(ThemeKind::Meadow)) << scene;
    }
}

// Level select and a won level both open a level in a scene of the theme its number gives, and the
// three themes take turns.
TEST(ThemeKindsTest, LevelSelectAndAWonLevelOpenEachLevelOnItsNumbersTheme) {
    std::set<const BoardTheme*> seen;
    for (int level = 1; level <= LevelManager::MaxLevels; ++level) {
        SCOPED_TRACE(level);
        const BoardTheme& theme = ThemeKinds::ForLevel(level);
        EXPECT_EQ(theme.levelRemainder, level % BoardTheme::kThemeCount);
        EXPECT_EQ(LevelManager::SceneForLevel(level), theme.scene);
        // NextLevelScene takes the level just won, so level - 1 asks for the scene of this level;
        // the first pass hands it 0.
        EXPECT_EQ(BaseMap::NextLevelScene(level - 1), theme.secondScene);
        EXPECT_NE(&ThemeKinds::ForLevel(level + 1), &theme);
        seen.insert(&theme);
    }
    EXPECT_EQ(seen.size(), ThemeKinds::kTable.size());
    EXPECT_EQ(LevelManager::SceneForLevel(1), "MainGameDessert");
    EXPECT_EQ(LevelManager::SceneForLevel(2), "MainGameWinter");
    EXPECT_EQ(LevelManager::SceneForLevel(3), "MainGame");
    // In C++ -2 % 3 is -2, so a plain remainder would match no row; it has to wrap round to 1, the
    // theme of level 1.
    EXPECT_EQ(&ThemeKinds::ForLevel(-2), &ThemeKinds::ForLevel(1));
}

// A level file's codes: floor, ground and exactly the enemy kinds that have a file code, each under it.
TEST(CellCodesTest, EveryEnemyKindWithAFileCodeHasItsCellAndNoOtherCodeIsKnown) {
    // The row's position in the table is the EnemyKind value, so reordering rows without the enum
    // fails here.
    int index = 0;
    for (const Kind& enemy : EnemyKinds::kTable) {
        const auto kind = static_cast<EnemyKind>(index++);
        const int code = enemy.fileCode;
        SCOPED_TRACE(enemy.name);
        if (code == Kind::kNoFileCode) {
            EXPECT_FALSE(CellCodes::IsKnown(code));
        } else {
            EXPECT_EQ(CellCodes::EnemyAt(code), kind);
        }
    }
    std::set<int> codes;
    for (const CellCodes::Entry& entry : CellCodes::kTable) {
        // insert reports false in second when the code is already there, which catches two entries
        // sharing one code.
        EXPECT_TRUE(codes.insert(static_cast<int>(entry.code)).second);
    }
    EXPECT_EQ(codes, (std::set<int>{0, 1, 2, 3, 4, 5}));  // the format the shipped levels are written in
    EXPECT_FALSE(CellCodes::IsEnemy(CellCode::Empty));
    EXPECT_FALSE(CellCodes::IsEnemy(CellCode::Filled));
    EXPECT_FALSE(CellCodes::IsKnown(6));
    EXPECT_EQ(
        CellCodes::kEnemies.size(),
        static_cast<size_t>(std::count_if(CellCodes::kTable.begin(), CellCodes::kTable.end(),
                                          [](const CellCodes::Entry& e) { return e.enemy.has_value(); })));
}
