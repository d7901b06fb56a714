/*
 * Tests the store that keeps a player's levels as JSON files in a "levels" folder under a data
 * directory. Each test works on a temporary directory and identifies boards by where their one
 * ball stands. Names are checked before they become paths, and boards before they are written. The
 * store refuses with false or an empty result and puts the reason in the error string, which the
 * tests search for a telling phrase.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "editor/LevelEditor.h"
#include "editor/LevelStore.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace {
class LevelStoreTest : public ::testing::Test {
protected:
    // Must be declared before the store, which is built from its path: members are initialised in
    // the order of declaration.
    TempDirectory data;
    LevelStore store{data.Path()};
    std::string error;

    // A blank board with one ball in row 20, so two different columns give two unequal boards. The
    // column must be on open floor, 3 to 60, or the ball is refused and the board stays blank.
    static EditorBoard Board(int enemyX) {
        LevelEditor editor;
        editor.PlaceEnemy({enemyX, 20}, EnemyKind::Ball);
        return editor.Board();
    }
};
}  // namespace

TEST(LevelStoreNames, ANameNeverLeavesTheFolder) {
    // The length limit counts bytes, not characters, so accented or Cyrillic names reach it
    // sooner. The name with a NUL is built with an explicit length because a plain literal would
    // end at "nul" and pass as valid.
    const std::vector<std::pair<std::string, bool>> names{
        {"Spiral", true},
        {"my level 2", true},
        {"Уровень-7_b", true},
        {"Niveau partagé 1", true},
        {"Año Fase ção", true},
        {"Niveau partag\xe9 1", false},  // Latin-1: the records file and the snapshots hold UTF-8 only
        {"cut \xc3", false},
        {std::string(LevelStore::kMaxNameBytes, 'a'), true},
        {std::string(LevelStore::kMaxNameBytes + 1, 'a'), false},
        {"", false},
        {"..", false},
        {".", false},
        {"../escape", false},
        {"a/b", false},
        {"a\\b", false},
        {"/etc/passwd", false},
        {"C:level", false},
        {".hidden", false},
        {"trailing.", false},
        {" padded", false},
        {"tab\there", false},
        {"new\nline", false},
        {std::string("nul\0in", 6), false},
        {"del\x7f", false},
        {"star*", false},
        {"what?", false},
    };
    for (const auto& [name, valid] : names) {
        // An empty string means that the name is fine; otherwise it holds the complaint.
        EXPECT_EQ(LevelStore::NameProblem(name).empty(), valid) << name;
    }
}

TEST_F(LevelStoreTest, SavedLevelsListLoadRenameDuplicateAndDelete) {
    EXPECT_TRUE(store.List().empty());
    ASSERT_TRUE(store.Save("b", Board(10), &error)) << error;
    ASSERT_TRUE(store.Save("a", Board(11), &error)) << error;
    EXPECT_TRUE(fs::is_regular_file(data.Path() / "levels" / "a.json"));
    // Saved as b, then a, but listed in order of name.
    EXPECT_EQ(store.List(), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(store.Load("b", &error), Board(10)) << error;

    ASSERT_TRUE(store.Save("b", Board(12), &error)) << "saving again replaces";
    EXPECT_EQ(store.Load("b", &error), Board(12));

    EXPECT_FALSE(store.Rename("a", "b", &error)) << "never over another level";
    EXPECT_NE(error.find("exists already"), std::string::npos) << error;
    ASSERT_TRUE(store.Rename("a", "c", &error)) << error;
    ASSERT_TRUE(store.Duplicate("c", "d", &error)) << error;
    EXPECT_FALSE(store.Duplicate("c", "d", &error));
    EXPECT_FALSE(store.Duplicate("missing", "e", &error));
    EXPECT_EQ(store.List(), (std::vector<std::string>{"b", "c", "d"}));
    // Board(11) was saved as a, renamed to c and copied to d. Removing c below must leave this
    // copy alone.
    EXPECT_EQ(store.Load("d", &error), Board(11));

    ASSERT_TRUE(store.Remove("c", &error)) << error;
    EXPECT_FALSE(store.Remove("c", &error));
    EXPECT_EQ(store.List(), (std::vector<std::string>{"b", "d"}));

    const fs::path exported = data.Path() / "out.json";
    ASSERT_TRUE(store.Export("b", exported, &error)) << error;
    std::string text;
    ASSERT_TRUE(TextFile::Read(exported, &text));
    EXPECT_EQ(text, Board(12).FileText());
}

TEST_F(LevelStoreTest, RefusesBadNamesUnplayableLevelsAndFilesThatAreNotLevels) {
    EXPECT_FALSE(store.Save("../up", Board(10), &error));
    EXPECT_NE(error.find("may not hold"), std::string::npos) << error;
    // From inside the levels folder "../up" would end up here, one level above it.
    EXPECT_FALSE(fs::exists(data.Path() / "up.json"));

    LevelEditor editor;
    // One open cell in the strip is enough for a refusal: saving is stricter than the loader,
    // which accepts such a gap.
    editor.Brush({{0, 20}}, 1, LevelEditor::Paint::Open);
    EXPECT_FALSE(store.Save("holed", editor.Board(), &error));
    EXPECT_NE(error.find("cannot be played"), std::string::npos) << error;
    EXPECT_TRUE(store.List().empty());

    const fs::path folder = data.Path() / "levels";
    // Creates the levels folder as well, since no save has succeeded yet.
    fs::create_directories(folder / "dir.json");
    // An ordinary open for reading on a FIFO waits for a writer, so Load has to turn it away
    // without blocking or the test would hang.
    ASSERT_EQ(mkfifo((folder / "fifo.json").c_str(), 0600), 0);
    // One byte over the limit. The unnamed streams here are closed at the end of their statements,
    // so the files are complete before the store looks at them.
    std::ofstream(folder / "big.json") << std::string(TextFile::kLevelLimit + 1, ' ');
    std::ofstream(folder / "junk.json") << "not a level";
    std::ofstream(folder / "Niveau partag\xe9.json") << Board(10).FileText();  // named on another system
    // Listing goes by name and file type alone, so the oversized and the malformed file show up
    // and are refused only on loading.
    EXPECT_EQ(store.List(), (std::vector<std::string>{"big", "junk"}))
        << "only regular files with a level's name are listed";
    const std::vector<std::pair<std::string, std::string>> refused{
        {"dir", "not a regular file"}, {"fifo", "not a regular file"}, {"big", "larger than"},
        {"junk", "not valid JSON"},    {"none", "no such file"},
    };
    for (const auto& [name, why] : refused) {
        EXPECT_FALSE(store.Load(name, &error)) << name;
        EXPECT_NE(error.find(why), std::string::npos) << name << ": " << error;
        // Remove is as strict as Load: it also leaves the oversized and the malformed file where
        // they are.
        EXPECT_FALSE(store.Remove(name, &error)) << name;
    }
    EXPECT_FALSE(store.Save("fifo", Board(10), &error)) << "nothing replaces a FIFO";
    EXPECT_TRUE(fs::is_fifo(folder / "fifo.json"));
    EXPECT_TRUE(fs::is_directory(folder / "dir.json"));
}
