/*
 * Exercises how asset names without an extension turn into files below a root directory, and how
 * that root is chosen. Each test gets its own temporary sandbox with the root inside it and one
 * file just outside, so a name that escapes would find something real to load. Files are written
 * first, then an Assets object is built on the root and asked for text, paths or listings. The
 * last test works on FindRoot alone and removes one candidate after another to show their order.
 */
#include "platform/Assets.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    // Keeps the variable's name as a bare pointer, so the name must outlive the object; a string
    // literal does. The old value is copied into a string because setenv may invalidate what
    // getenv returned. A null value unsets the variable for the scope.
    ScopedEnv(const char* variable, const char* value) : name(variable) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was not set before is unset again rather than left empty, since the two
    // states differ for getenv.
    ~ScopedEnv() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A copy would put the old value back a second time, possibly in the middle of a later scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = sandbox / "assets";
        Put("Levels/7.json", "{\"level\": 7}");
        // Lands beside the root, in the sandbox itself, as the target that the refused names try
        // to reach.
        Put("../secret.json", "outside the root");
    }
    // A failed ASSERT returns from this helper alone, so the calling test goes on after the
    // failure is recorded.
    void Put(const std::string& relative, const std::string& text) const {
        ASSERT_TRUE(TextFile::WriteAtomically(root / relative, text));
    }
    std::string Load(const Assets& assets, const std::string& name) const {
        std::string error;
        const auto text = assets.LoadText(name, &error);
        EXPECT_TRUE(text) << error;
        return text.value_or("");
    }

    // Declared before the path taken from it: members are initialised in this order, and the
    // directory is destroyed after the paths below.
    const TempDirectory sandboxDir;
    const fs::path sandbox = sandboxDir.Path();
    fs::path root;
};

TEST_F(AssetsTest, NamesResolveToTextFilesUnderTheRoot) {
    Put("Sheets/prices.csv", "a,b");
    Put("Localization/Menu.txt", "Play");
    Put("Both/x.txt", "txt");
    Put("Both/x.json", "json");
    const Assets assets(root);

    EXPECT_EQ(Load(assets, "Levels/7"), "{\"level\": 7}");
    EXPECT_EQ(assets.PathOf("Levels/7"), root / "Levels/7.json");
    EXPECT_EQ(Load(assets, "Sheets/prices"), "a,b");
    EXPECT_EQ(Load(assets, "Localization/Menu"), "Play");
    EXPECT_EQ(Load(assets, "Both/x"), "json") << ".json comes first";
}

TEST_F(AssetsTest, NamesThatCouldLeaveTheRootAreRefused) {
    const std::string outside = (sandbox / "secret").string();
    // "Levels/../7" would stay inside the root and is refused all the same: the rule looks at the
    // form of the name, not at where it ends up. The last case needs its explicit length of 10 (8
    // characters, a zero byte and "x"), or the string would end at the zero byte and become the
    // valid name "Levels/7".
    const std::string cases[] = {
        outside,
        "../secret",
        "Levels/../../secret",
        "Levels/../7",
        "./Levels/7",
        "Levels/./7",
        "Levels\\7",
        "..\\secret",
        "",
        "Levels/",
        std::string("Levels/7\0x", 10),
    };
    const Assets assets(root);
    for (const std::string& name : cases) {
        SCOPED_TRACE("name: " + name);
        std::string error;
        EXPECT_FALSE(Assets::IsSafeName(name));
        EXPECT_FALSE(assets.LoadText(name, &error));
        EXPECT_THAT(error, HasSubstr("not a plain relative name"));
        // An empty path is how PathOf refuses a name, as it has no error text to fill.
        EXPECT_TRUE(assets.PathOf(name).empty());
    }
    EXPECT_TRUE(Assets::IsSafeName("Levels/7"));
}

TEST_F(AssetsTest, MissingAssetReportsWhereItLooked) {
    const Assets assets(root);
    std::string error;
    EXPECT_FALSE(assets.LoadText("Levels/99", &error));
    EXPECT_THAT(error, HasSubstr((root / "Levels/99.json").string()));
    EXPECT_THAT(error, HasSubstr("no such file"));
}

TEST_F(AssetsTest, MappedFileOverridesOneName) {
    const fs::path mine = sandbox / "my-level.json";
    ASSERT_TRUE(TextFile::WriteAtomically(mine, "{\"level\": \"mine\"}"));
    Put("Levels/8.json", "{\"level\": 8}");
    Assets assets(root);
    assets.MapFile("Levels/7", mine);

    EXPECT_EQ(Load(assets, "Levels/7"), "{\"level\": \"mine\"}");
    EXPECT_EQ(assets.PathOf("Levels/7"), mine);
    EXPECT_EQ(Load(assets, "Levels/8"), "{\"level\": 8}");

    // Mapping a file that does not exist is accepted; the failure comes on load, and its message
    // names the mapped file rather than the usual place under the root.
    assets.MapFile("Levels/9", sandbox / "gone.json");
    std::string error;
    EXPECT_FALSE(assets.LoadText("Levels/9", &error));
    EXPECT_THAT(error, HasSubstr("gone.json"));
}

TEST_F(AssetsTest, ListGivesTextAssetsOfOneFolderSortedOnceEach) {
    // "10" sorts before "2" because names compare as text, 2.json and 2.txt give one entry, and
    // notes.md is no text asset. Levels/7 in the result comes from SetUp, and the file in Deeper
    // shows that listing does not descend.
    for (const char* file : {"10.json", "2.json", "2.txt", "b.csv", "a.txt", "notes.md", "Deeper/3.json"}) {
        Put(std::string("Levels/") + file, "x");
    }
    const Assets assets(root);
    EXPECT_THAT(assets.List("Levels"),
                ElementsAre("Levels/10", "Levels/2", "Levels/7", "Levels/a", "Levels/b"));
    EXPECT_THAT(assets.List("Levels/Deeper"), ElementsAre("Levels/Deeper/3"));
    EXPECT_THAT(assets.List("Missing"), IsEmpty());
    EXPECT_THAT(assets.List(".."), IsEmpty());
    EXPECT_THAT(assets.List("Levels/.."), IsEmpty());
}

TEST_F(AssetsTest, FindRootPrefersOverrideThenEnvironmentThenBesideExecutableThenInstalledThenSourceTree) {
    const fs::path exeDir = sandbox / "bin";
    const fs::path bare = sandbox / "bare" / "bin";
    fs::create_directories(exeDir / "assets");
    fs::create_directories(sandbox / "share/velna-torvik/assets");  // the prefix of both
    fs::create_directories(bare);
    {
        // Neither "given" nor "from-env" exists on disk, so both are taken as they stand, without
        // a check or a fall back to the next candidate.
        const ScopedEnv env("VELNA_ASSETS", (sandbox / "from-env").c_str());
        EXPECT_EQ(Assets::FindRoot(exeDir, (sandbox / "given").string()), sandbox / "given");
        EXPECT_EQ(Assets::FindRoot(exeDir, ""), sandbox / "from-env");
    }
    // Null clears a value inherited from the shell that runs the tests, which would otherwise win
    // over the directories below.
    const ScopedEnv env("VELNA_ASSETS", nullptr);
    EXPECT_EQ(Assets::FindRoot(exeDir, ""), exeDir / "assets");
    fs::remove(exeDir / "assets");
    EXPECT_EQ(Assets::FindRoot(exeDir, ""), sandbox / "share/velna-torvik/assets");
    // No assets directory lies beside this executable or under its prefix, sandbox/bare, so the
    // source tree is what remains.
    EXPECT_EQ(Assets::FindRoot(bare, ""), fs::path(VELNA_SOURCE_ASSETS));
}

}  // namespace
