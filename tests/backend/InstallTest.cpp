/*
 * Installs the built game under a temporary prefix and checks the result as a desktop user would
 * meet it. The fixture runs the install before each test, and its Shell helper leaves output in
 * files that the tests read back. One test looks at the installed files and the icon; the other
 * starts the game by name from an unrelated directory, first as a simulation that prints JSON,
 * then in a virtual display that saves a screenshot.
 */
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& path) {
    std::string text;
    TextFile::Read(path, &text);
    return text;
}

// Distinct colours over every pixel, and the size; 0 colours when the file is no picture.
struct PictureSummary {
    int width = 0;
    int height = 0;
    size_t colours = 0;
};

PictureSummary Summarise(const fs::path& path) {
    PictureSummary summary;
    int channels = 0;
    // The deleter is stb's own free function, so the pixels are released on each way out. The
    // final 4 asks for four channels whatever the file holds, which the i * 4 stride below relies
    // on.
    const std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(path.c_str(), &summary.width, &summary.height, &channels, 4), stbi_image_free);
    if (!data) {
        // A fresh summary, so the sizes are zero as well as the colours.
        return {};
    }
    std::set<unsigned> seen;
    for (int i = 0; i < summary.width * summary.height; ++i) {
        const unsigned char* p = data.get() + i * 4;
        // All four channels go into one key, so pixels that differ only in alpha count as two
        // colours.
        seen.insert(static_cast<unsigned>(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]));
    }
    summary.colours = seen.size();
    return summary;
}

// A shell command run in `dir`, its output to files there; the exit code.
int Shell(const std::string& command, const fs::path& dir) {
    const std::string full = "cd " + dir.string() + " && ASAN_OPTIONS=detect_leaks=0 " + command + " > " +
                             (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    // Callers compare the result with 0 only; err.txt in the same directory holds the reason for a
    // failure.
    return std::system(full.c_str());
}

class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Shell, which changes into this directory and writes its output files
        // there.
        fs::create_directories(elsewhere);
        // Its own component, so the build's install_manifest.txt (`make uninstall`'s list) stays as it was.
        const std::string install = std::string(VELNA_CMAKE) + " --install " + VELNA_BUILD_DIR +
                                    " --component game --prefix " + prefix.string();
        // A fatal failure here keeps the test body from running against a missing install.
        ASSERT_EQ(Shell(install, elsewhere), 0) << ReadAll(elsewhere / "err.txt");
    }

    // Declared first because members are initialised in order and both paths below are built from
    // it.
    const TempDirectory dir;
    const fs::path prefix = dir.Path() / "prefix";
    const fs::path elsewhere = dir.Path() / "elsewhere";
};
}  // namespace

TEST_F(Installed, TheGameItsAssetsDesktopEntryAndIconGoUnderThePrefix) {
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin/velna-torvik"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/velna-torvik/assets/settings.json"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/velna-torvik/assets/Levels/90.json"));
    const std::string entry = ReadAll(prefix / "share/applications/velna-torvik.desktop");
    for (const char* line :
         {"[Desktop Entry]\n", "\nExec=velna-torvik\n", "\nIcon=velna-torvik\n", "\nType=Application\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    }
    const PictureSummary icon = Summarise(prefix / "share/icons/hicolor/256x256/apps/velna-torvik.png");
    EXPECT_EQ(icon.width, 256);
    EXPECT_EQ(icon.height, 256);
    EXPECT_GT(icon.colours, 500u) << "a blank or flat icon";
}

TEST_F(Installed, TheInstalledGameFindsTheInstalledAssetsFromAnyDirectory) {
    // A level only the installed copy has: one ball at cell (50, 40) on an open board.
    std::string level = "{\"data\":[";
    // Cells are written column by column, so cell (x, y) is entry x * 48 + y.
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 48; ++y) {
            const bool strip = x < 3 || x > 60 || y < 3 || y > 44;
            level += std::string(x || y ? "," : "") + (x == 50 && y == 40 ? "2" : strip ? "1" : "0");
        }
    }
    ASSERT_TRUE(TextFile::WriteAtomically(prefix / "share/velna-torvik/assets/Levels/1.json", level + "]}"));
    // Started by its bare name through PATH, as a desktop entry starts it.
    const std::string path = "env -u VELNA_ASSETS PATH=" + (prefix / "bin").string() + ":/usr/bin:/bin ";
    ASSERT_EQ(Shell(path + "velna-torvik sim --level 1 --frames 1", elsewhere), 0)
        << ReadAll(elsewhere / "err.txt");
    const auto snapshot = nlohmann::json::parse(ReadAll(elsewhere / "out.txt"));
    // Columns 3 to 60 and rows 3 to 44 lie inside the strip: 58 by 42 cells, the ball's own among
    // them.
    EXPECT_EQ(snapshot["board"]["startEmpty"], 58 * 42);
    ASSERT_EQ(snapshot["enemies"].size(), 1u);
    EXPECT_NEAR(snapshot["enemies"][0]["pos"][0].get<double>(), 50.5, 0.5);

    // The simulation has been checked by now; without a virtual display only the window part is
    // skipped.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const fs::path shot = elsewhere / "shot.png";
    std::ostringstream window;
    // Streaming a filesystem path puts it in double quotes, which the shell then removes. The
    // screen has the size expected of the screenshot.
    window << path << "xvfb-run -a -s \"-screen 0 1280x720x24\" velna-torvik --level 2 --seed 3 --no-sound"
           << " --prefs " << elsewhere / "prefs.json"
           << " --data-dir " << elsewhere << " --screenshot " << shot << " --frames 60";
    ASSERT_EQ(Shell(window.str(), elsewhere), 0) << ReadAll(elsewhere / "err.txt");
    const PictureSummary picture = Summarise(shot);
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    EXPECT_GT(picture.colours, 500u) << "a blank or flat picture";
}
