/*
 * Checks how settings are read from settings.json in an assets folder. The shipped file has to
 * load without a single log line, and hand-written texts have to give either their own values or
 * the defaults plus a warning. LoadFrom puts a text into a temporary folder and loads from there,
 * while LogCapture collects what the load writes.
 */
#include "platform/Assets.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "services/GameSettings.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {
GameSettings LoadFrom(const std::string& text) {
    const TempDirectory dir;
    // An empty text writes nothing, so the load meets a missing file and not an empty one.
    if (!text.empty()) {
        TextFile::WriteAtomically(dir.Path() / "settings.json", text);
    }
    return GameSettings::Load(Assets(dir.Path()));
}
}  // namespace

TEST(GameSettingsTest, TheShippedFileNamesEveryAdUnitAndTheLeaderboard) {
    LogCapture log;
    const GameSettings settings = GameSettings::Load(Assets(VELNA_SOURCE_ASSETS));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(settings.adUnitRewarded.empty());
    EXPECT_FALSE(settings.leaderboardId.empty());
    EXPECT_GE(settings.adLoadFailureRate, 0);
    EXPECT_LE(settings.adLoadFailureRate, 1);
}

TEST(GameSettingsTest, GoodValuesAreReadAndBadOnesKeepTheirDefaultsWithAWarning) {
    // Expected defaults come from a fresh object, so the table still holds when a default changes.
    const GameSettings defaults;
    struct Case {
        const char* text;
        double rate;
        const char* rewarded;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"adLoadFailureRate": 1, "adUnitRewarded": "unit/r"})", 1, "unit/r", nullptr},
        {R"({"adLoadFailureRate": 1.5})", defaults.adLoadFailureRate, "", "adLoadFailureRate"},
        {R"({"adLoadFailureRate": "often", "adUnitRewarded": 7})", defaults.adLoadFailureRate, "",
         "adUnitRewarded"},
        {"[1, 2]", defaults.adLoadFailureRate, "", "not a JSON object"},
        {"{\"adUnitRewarded\": ", defaults.adLoadFailureRate, "", "not a JSON object"},
        {"", defaults.adLoadFailureRate, "", "no such file"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const GameSettings settings = LoadFrom(c.text);
        EXPECT_EQ(settings.adLoadFailureRate, c.rate) << c.text;
        // An empty rewarded cell in the table stands for the default.
        EXPECT_EQ(settings.adUnitRewarded, *c.rewarded ? c.rewarded : defaults.adUnitRewarded) << c.text;
        // Checked both ways: a null warning demands a silent log, and a named one demands some
        // output.
        EXPECT_EQ(c.warning == nullptr, log.lines.empty()) << c.text;
        if (c.warning) {
            EXPECT_TRUE(log.Has(c.warning)) << c.text;
        }
    }
}
