/*
 * Checks the reader of the localization sheets, from single cells up to labels in a scene. The
 * format tests feed one text to ReadSheet and look into the resulting tables. The stop tests let
 * ReadAll go through a folder whose second sheet is broken and check what was kept, what was
 * skipped and what was logged. The label tests use the shared reader as the game does: a sheet is
 * written, a language is set, and the labels must follow or keep their built-in text.
 */
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TempDirectory.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "services/LocalizationReader.h"
#include "support/ComponentOf.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
// An unknown language and an unknown key both give the same marker, so a failed lookup shows up as
// an ordinary mismatch and not as an exception from at().
std::string TextOf(const LocalizationReader& reader, const std::string& language, const std::string& key) {
    const auto table = reader.Tables().find(language);
    if (table == reader.Tables().end() || !table->second.contains(key)) {
        return "<missing>";
    }
    return table->second.at(key);
}

TEST(LocalizationSheetFormat, CellsReadAsWritten) {
    LocalizationReader reader;
    // The sheet mixes what hand-edited files contain: both kinds of line ending, blank lines, and
    // spaces or tabs around cells. Outer blanks are trimmed and inner ones kept, the [Newline]
    // marker becomes a line break, and a CRLF inside quotes is stored as a plain newline.
    ASSERT_TRUE(reader.ReadSheet("Localization/t",
                                 " key , english ,french\r\n"
                                 "\n"
                                 "Quoted,\"Wait, then go\",\"Attends, puis pars\"\r\n"
                                 "Marker,\"One[Newline]Two\",\"Un[Newline]deux\"\n"
                                 "   \n"
                                 "Spaced,   two  words   ,\tdeux  mots \n"
                                 "Broken,\"First line\nsecond line\",\"Première\r\nseconde\"\n"
                                 "Lone,say \"\"hi,x\n"));
    const struct {
        const char* key;
        const char* english;
        const char* french;
    } kCases[] = {
        {"Quoted", "Wait, then go", "Attends, puis pars"},
        {"Marker", "One\nTwo", "Un\ndeux"},
        {"Spaced", "two  words", "deux  mots"},
        {"Broken", "First line\nsecond line", "Première\nseconde"},
        {"Lone", "say \"\"hi", "x"},  // nothing between the quotes and no closing one: no quoted span
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(TextOf(reader, "english", c.key), c.english) << c.key;
        EXPECT_EQ(TextOf(reader, "french", c.key), c.french) << c.key;
    }
    EXPECT_EQ(reader.Tables().size(), 2u);  // the trimmed header names the languages, the key column none
    EXPECT_EQ(reader.Tables().at("english").size(), 5u);
}

TEST(LocalizationSheetFormat, AnOverlongTextIsCutWholeCharactersFirst) {
    std::string huge;
    // Each round adds 6 bytes, so the loop ends at 1,048,578 bytes, the first multiple of 6 that
    // reaches 1 MiB.
    while (huge.size() < (1 << 20)) {
        huge += "\xc3\xa9t\xc3\xa9 ";  // "été ": two-byte characters, so a blind cut could split one
    }
    LogCapture log;
    LocalizationReader reader;
    ASSERT_TRUE(reader.ReadSheet("Localization/t", "key,english,french\nLong," + huge + ",court\n"));
    const std::string shown = TextOf(reader, "english", "Long");
    // The limit includes the ellipsis, which takes 3 bytes in UTF-8 and leaves 2045 for the text.
    // That is 340 rounds of 6 bytes plus 5, just after a whole "été". The lower bound catches a
    // cut made far too early.
    EXPECT_LE(shown.size(), 2048u);
    EXPECT_GT(shown.size(), 2000u);
    EXPECT_TRUE(shown.ends_with("\xc3\xa9\u2026") || shown.ends_with("t\u2026") || shown.ends_with(" \u2026"))
        << shown.substr(shown.size() - 8);
    // Cutting one text must not end the reading: the next cell of the same row is still stored.
    EXPECT_EQ(TextOf(reader, "french", "Long"), "court");
    EXPECT_TRUE(log.Has("Localization/t line 2: the english text of \"Long\" is cut to 2048 bytes"));
}

// One broken sheet, placed between two good ones. Cases that fail before any row has been stored
// override the last field with the missing marker.
struct StopCase {
    const char* name;
    std::string secondSheet;  // empty: a folder of that name
    const char* where;        // what the log names
    const char* second = "два";  // what the broken sheet's row before the break reads as
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalizationSheetStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(LocalizationSheetStops, ReadingEndsThereAndEarlierTextsStay) {
    const TempDirectory dir("");
    fs::create_directories(dir.Path() / "Localization");
    const auto write = [&](const std::string& name, const std::string& text) {
        ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "Localization" / name, text));
    };
    // The sheets are expected to be read in name order, so a, b and c stand for before, at and
    // after the break.
    write("a.csv", "key,english,russian\nFirst,one,один\n");
    if (GetParam().secondSheet.empty()) {
        fs::create_directory(dir.Path() / "Localization" / "b.csv");
    } else {
        write("b.csv", GetParam().secondSheet);
    }
    write("c.csv", "key,english,russian\nLater,later,позже\n");
    LogCapture log;
    LocalizationReader reader;
    reader.ReadAll(Assets(dir.Path()), "Localization");
    EXPECT_EQ(TextOf(reader, "english", "First"), "one");
    // Rows of the broken sheet that precede the bad one stay in the tables; the sheet is not
    // rolled back.
    EXPECT_EQ(TextOf(reader, "russian", "Second"), GetParam().second);
    EXPECT_EQ(TextOf(reader, "english", "Third"), "<missing>");
    EXPECT_EQ(TextOf(reader, "english", "Later"), "<missing>");  // the sheets after it are not read
    // Exactly one line: the sheets left unread are not reported one by one.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Has(GetParam().where)) << log.lines.front();
    // Bytes outside printable ASCII must be escaped in the message, as in the Binary case, where
    // the first byte appears as \x89. Where char is signed such bytes are negative and fail the
    // lower bound.
    EXPECT_TRUE(std::ranges::all_of(log.lines.front(), [](char c) { return c >= 0x20 && c < 0x7f; }))
        << "the message is plain text: " << log.lines.front();

    reader.ReadAll(Assets(VELNA_SOURCE_ASSETS), "Localization");  // once per run: a second call reads nothing
    EXPECT_EQ(TextOf(reader, "english", "SelectLevelTitle"), "<missing>");
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, LocalizationSheetStops,
    ::testing::Values(StopCase{"DuplicateKey",
                               "key,english,russian\nSecond,two,два\n\nFirst,again,снова\nThird,3,3\n",
                               "Localization/b line 4: key \"First\" appears twice for english"},
                      StopCase{"ShortRow", "key,english,russian\nSecond,two,два\nThird,three\nFourth,4,4\n",
                               "Localization/b line 3: row \"Third\" has 1 texts for 2 languages"},
                      // Unquoted, the marker breaks the row itself, leaving "Third,th" short.
                      StopCase{"UnquotedMarker",
                               "key,english,russian\nSecond,two,два\nThird,th[Newline]ree,3\n",
                               "Localization/b line 3: row \"Third\" has 1 texts for 2 languages"},
                      StopCase{"StrayQuote",
                               "key,english,russian\nSecond,two,два\nThird,\"thr,3\nFourth,4,\"4\"x\n",
                               "Localization/b line 3: a quote opens a text that is never closed"},
                      StopCase{"CarriageReturnsOnly", "key,english,russian\rSecond,two,два\rThird,three\r",
                               "Localization/b line 3: row \"Third\" has 1 texts for 2 languages"},
                      StopCase{"Empty", " \n\n", "Localization/b line 1: the sheet is empty", "<missing>"},
                      StopCase{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                               "Localization/b line 1: the first line must read \"key,LANGUAGE,...\", not "
                               "\"\\x89PNG\"",
                               "<missing>"},
                      StopCase{"LanguageTwice", "key,english,english\nSecond,two,два\n",
                               "Localization/b line 1: language \"english\" has two columns", "<missing>"},
                      StopCase{"Folder", "", "b.csv: not a regular file; reading stops here", "<missing>"}),
    [](const auto& test) { return std::string(test.param.name); });

// Labels in a scene, on the game's shared reader over sheets written for the test.
class LocalizedLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationReader::Shared().Reset();
        fs::create_directories(dir.Path() / "Localization");
        // Each label starts with a text of its own beside its key, so a test can tell a
        // translation from a label left untouched.
        engine.RegisterScene("Labels", [](Scene& scene) {
            for (const char* key : {"Hello", "Bye"}) {
                Text& label = scene.CreateObject(key).AddComponent<Text>();
                label.localizationKey = key;
                label.text = std::string("built-in ") + key;
            }
        });
        // Starting this scene removes the labels, which lets a test change the language with none
        // of them alive.
        engine.RegisterScene("Empty", [](Scene&) {});
    }
    void TearDown() override { LocalizationReader::Shared().Reset(); }

    // Call this before setting a language or starting a scene. It only tells the reader where the
    // sheets are; the reading itself waits for the first lookup.
    void Sheet(const std::string& text) {
        ASSERT_TRUE(TextFile::WriteAtomically(dir.Path() / "Localization" / "labels.csv", text));
        Reader().UseAssets(Assets(dir.Path()));
    }
    std::string Shown(const std::string& name) const {
        return ComponentOf<Text>(*engine.ActiveScene()->Find(name)).text;
    }
    static LocalizationReader& Reader() { return LocalizationReader::Shared(); }

    const TempDirectory dir{""};
    Engine engine;
};

TEST_F(LocalizedLabelTest, LabelsFollowEveryChangeAndKeepTheirTextOnErrors) {
    Sheet("key,english,russian\nHello,Hello,Привет\nBye,Bye,Пока\n");
    Reader().SetLanguage("russian");  // before any reading: the first lookup reads the sheets
    ASSERT_TRUE(engine.StartScene("Labels"));
    EXPECT_EQ(Shown("Hello"), "Привет");
    Reader().SetLanguage("english");
    // No frame runs between the change and this check: SetLanguage itself updates the labels.
    EXPECT_EQ(Shown("Bye"), "Bye");

    LogCapture log;
    Reader().SetLanguage("klingon");
    EXPECT_TRUE(log.Has("Language not found: klingon"));
    // The label keeps its last good translation, not its built-in text. The unknown language stays
    // selected all the same, so the lookup below returns its fallback although the key exists in
    // english.
    EXPECT_EQ(Shown("Hello"), "Hello");
    EXPECT_EQ(LocalizationReader::Translate("Hello", "fallback"), "fallback");

    ASSERT_TRUE(engine.StartScene("Empty"));  // the labels are gone and no longer listen
    Reader().SetLanguage("russian");
    // With the key missing, the fallback is used as the pattern and {0} is still filled in.
    EXPECT_EQ(LocalizationReader::Compose("Missing", "Level {0} failed", "7"), "Level 7 failed");
    EXPECT_TRUE(log.Has("Translation not found: Missing"));
}

TEST_F(LocalizedLabelTest, AMissingKeyLeavesThatLabelAsItWas) {
    Sheet("key,english,russian\nHello,Hello,Привет\n");
    Reader().SetLanguage("russian");
    LogCapture log;
    ASSERT_TRUE(engine.StartScene("Labels"));
    EXPECT_EQ(Shown("Hello"), "Привет");
    // A missing key affects its own label only; the other one is translated in the same start.
    EXPECT_EQ(Shown("Bye"), "built-in Bye");
    EXPECT_TRUE(log.Has("Translation not found: Bye"));
}

TEST_F(LocalizedLabelTest, AHeaderSpelledEnglishLeavesEveryLabelInErrorOnAnEnglishDevice) {
    Sheet("key,English\nHello,Hello there\nBye,Goodbye\n");
    LogCapture log;
    Reader().SetLanguage("english");
    ASSERT_TRUE(engine.StartScene("Labels"));
    // Language names are compared with their letter case, so "english" does not find the column
    // "English" and no label is translated.
    EXPECT_EQ(Shown("Hello"), "built-in Hello");
    EXPECT_EQ(Shown("Bye"), "built-in Bye");
    EXPECT_TRUE(log.Has("Language not found: english"));
    // The reader reports the language asked for, even when no sheet has it.
    EXPECT_EQ(Reader().Language(), "english");
    Reader().SetLanguage(LocalizationReader::kDefaultLanguage);  // the reader's own default is the one named
    EXPECT_EQ(Shown("Hello"), "Hello there");
}
}  // namespace
