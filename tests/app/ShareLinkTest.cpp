/*
 * Checks the `share-link` command in both directions: a level file becomes a link, and a link
 * becomes the level's text. Both go through ShareLinkOf, which keeps the exit code and the two
 * output streams apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "editor/EditorBoard.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"

namespace {
struct Ran {
    int code;
    std::string out;
    std::string err;
};

Ran ShareLinkOf(const std::string& argument) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = CommandLine::Run({"share-link", argument}, VELNA_EXECUTABLE, out, err);
    return {code, out.str(), err.str()};
}
}  // namespace

TEST(ShareLink, ALevelFilesLinkGivesTheSameBoardBack) {
    const std::string file = std::string(VELNA_SOURCE_ASSETS) + "/Levels/17.json";
    const Ran link = ShareLinkOf(file);
    ASSERT_EQ(link.code, GameSetup::kExitOk) << link.err;
    EXPECT_EQ(link.out.rfind("http://127.0.0.1:8080/#level=", 0), 0u) << link.out;
    // The printed line ends in a newline that is no part of the link, so it is cut off before the
    // link goes back in.
    const Ran level = ShareLinkOf(link.out.substr(0, link.out.size() - 1));
    ASSERT_EQ(level.code, GameSetup::kExitOk) << level.err;
    std::string error;
    // Boards are compared rather than text, so the printed level may be laid out differently from
    // the file.
    EXPECT_EQ(EditorBoard::FromFileText(level.out, &error), EditorBoard::FromFile(file, &error)) << error;
}

TEST(ShareLink, ADamagedLinkOrAMissingFileSaysWhyAndPrintsNothing) {
    const TempDirectory dir;
    // The first link names another host than the printed ones and is still read as a link, not as
    // a path.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"https://example.org/#level=AAAA", "the link is damaged"},
        {"#level=" + std::string(5000, 'A'), "too long"},
        {(dir.Path() / "none.json").string(), "none.json"},
    };
    for (const auto& [argument, said] : cases) {
        const Ran ran = ShareLinkOf(argument);
        // The long argument is cut to 40 characters to keep a failure message readable.
        EXPECT_EQ(ran.code, GameSetup::kExitLevel) << argument.substr(0, 40);
        EXPECT_EQ(ran.out, "");
        EXPECT_NE(ran.err.find(said), std::string::npos) << ran.err;
    }
    // An empty argument is a usage error, with an exit code apart from that of a level that cannot
    // be read.
    EXPECT_EQ(ShareLinkOf("").code, GameSetup::kExitUsage);
}
