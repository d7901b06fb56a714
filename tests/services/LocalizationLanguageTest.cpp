/*
 * Checks how the game's language is chosen and that the choice reaches the labels on screen. The
 * first tests call the rules directly: locale to language, the order of command line, stored pick
 * and system, and the parsing of --lang. The fixtures then run real scenes on the shipped sheets,
 * with LocaleApp giving the device's locale, and read the texts of named objects. The localization
 * reader and the command-line language are shared by the whole process, so the fixtures clear them
 * around their tests.
 */
#include "app/GameSetup.h"
#include "app/PlayOptions.h"
#include "app/SimOptions.h"
#include "platform/AppServices.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "scenes/GameScenes.h"
#include "services/LanguageChoice.h"
#include "services/LocalizationReader.h"
#include "support/ComponentOf.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {
// A device reduced to its locale: SystemLanguage returns the string given, Quit does nothing and
// OpenUrl reports failure.
class LocaleApp : public AppServices {
public:
    explicit LocaleApp(std::string systemLocale) : locale(std::move(systemLocale)) {}
    void Quit() override {}
    bool OpenUrl(const std::string&) override { return false; }
    std::string SystemLanguage() const override { return locale; }

private:
    std::string locale;
};

TEST(LanguageChoice, SystemLocaleNamesTheLanguage) {
    // The part before the underscore counts as a whole and in either letter case: "ES_mx" is
    // spanish, but "frisian" is not french although it begins with "fr". Locales without a
    // language of their own here, the empty one included, give english.
    const struct {
        const char* locale;
        const char* language;
    } kCases[] = {
        {"de_DE.UTF-8", "english"}, {"C", "english"},
        {"POSIX", "english"},       {"", "english"},
        {"en_GB.UTF-8", "english"}, {"fr_FR.UTF-8", "french"},
        {"fr_CA", "french"},        {"pt_BR.UTF-8", "portuguese"},
        {"ru_RU.UTF-8", "russian"}, {"es", "spanish"},
        {"ES_mx", "spanish"},       {"frisian", "english"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(LanguageChoice::FromLocale(c.locale), c.language) << c.locale;
    }
}

TEST(LanguageChoice, CommandLineThenPickThenSystem) {
    Prefs prefs;
    EXPECT_EQ(LanguageChoice::Decide("", prefs, "ru_RU.UTF-8"), "russian");
    prefs.SetInt(LanguageChoice::kPrefKey, 0);  // follow the system
    EXPECT_EQ(LanguageChoice::Decide("", prefs, "ru_RU.UTF-8"), "russian");
    // Stored picks count from one, since 0 means following the system: 3 is the third entry of
    // All().
    prefs.SetInt(LanguageChoice::kPrefKey, 3);
    EXPECT_EQ(LanguageChoice::Decide("", prefs, "ru_RU.UTF-8"), "french");
    // A language from the command line beats a pick already stored in the prefs. A pick made on
    // the options screen during the run beats both, as a later test shows.
    EXPECT_EQ(LanguageChoice::Decide("spanish", prefs, "ru_RU.UTF-8"), "spanish");
    prefs.SetInt(LanguageChoice::kPrefKey, 9);  // not a language: the system decides
    EXPECT_EQ(LanguageChoice::Decide("", prefs, "pt_PT"), "portuguese");
    // Each pick must be stored as its index plus one and read back as the same name. Reordering
    // All() would still pass this loop but change what numbers already saved mean; the check of 3
    // against french above guards one of them.
    for (size_t i = 0; i < LanguageChoice::All().size(); ++i) {
        LanguageChoice::Pick(prefs, LanguageChoice::All()[i].name);
        EXPECT_EQ(prefs.GetInt(LanguageChoice::kPrefKey, 0), static_cast<int>(i) + 1);
        EXPECT_EQ(LanguageChoice::Picked(prefs), LanguageChoice::All()[i].name);
    }
}

TEST(LanguageChoice, LangOptionTakesTheFiveNamesOnly) {
    std::string error;
    EXPECT_EQ(PlayOptions::Parse({"--lang", "russian"}, &error)->language, "russian");
    EXPECT_EQ(SimOptions::Parse({"--lang", "portuguese"}, &error)->language, "portuguese");
    // Names must match exactly: no capitals, no locale codes, and an empty value is an error too.
    for (const char* bad : {"Russian", "german", "ru", ""}) {
        EXPECT_FALSE(PlayOptions::Parse({"--lang", bad}, &error)) << bad;
        EXPECT_EQ(error, "bad value \"" + std::string(bad) + "\" for --lang");
        EXPECT_FALSE(SimOptions::Parse({"--lang", bad}, &error)) << bad;
    }
    EXPECT_NE(std::string(PlayOptions::Usage()).find("--lang"), std::string::npos);
    EXPECT_NE(std::string(SimOptions::Usage()).find("--lang"), std::string::npos);
}

// The real level select on the shipped sheets, on a device with a given locale.
class LevelSelectLanguageTest : public ::testing::Test {
protected:
    // Language state left by an earlier test would decide the texts of this one, so it is cleared
    // here as well as in TearDown.
    void SetUp() override {
        LocalizationReader::Shared().Reset();
        LanguageChoice::UseCommandLine("");
        engine.assets = Assets(VELNA_SOURCE_ASSETS);
        GameScenes::RegisterAll(engine);
    }
    void TearDown() override {
        LanguageChoice::UseCommandLine("");
        LocalizationReader::Shared().Reset();
    }
    // The locale has to be installed before the scene starts, because the language is settled from
    // it. One frame then runs before a test reads the labels.
    void Open(const std::string& locale) {
        engine.SetApp(std::make_unique<LocaleApp>(locale));
        ASSERT_TRUE(engine.StartScene("LevelSelect"));
        engine.Step(1.0f / 60);
    }
    std::string Shown(const std::string& name) const {
        return ComponentOf<Text>(*engine.ActiveScene()->Find(name)).text;
    }
    // Clicks the component directly, without hit testing, and runs no frame afterwards. What a
    // test sees right after Press therefore happened inside the click.
    void Press(const std::string& name) {
        GameObject* object = engine.ActiveScene()->Find(name);
        ASSERT_TRUE(object && object->IsActive()) << name;
        ComponentOf<Button>(*object).Click();
    }

    Engine engine;
};

TEST_F(LevelSelectLanguageTest, AGermanDeviceShowsEnglish) {
    Open("de_DE.UTF-8");
    EXPECT_EQ(LocalizationReader::Shared().Language(), "english");
    EXPECT_EQ(Shown("Title"), "Select a level");
    // Only the start of the text is compared, as the rest depends on the attempt.
    EXPECT_EQ(Shown("RewardStatus").rfind("Try load reward: attempt ", 0), 0u) << Shown("RewardStatus");
}

TEST_F(LevelSelectLanguageTest, AFrenchDeviceShowsFrench) {
    Open("fr_FR.UTF-8");
    EXPECT_EQ(Shown("Title"), "Choisir un niveau");
    EXPECT_EQ(Shown("OptionsButtonLabel"), "Options");
    Press("OptionsButton");
    engine.Step(1.0f / 60);
    EXPECT_EQ(Shown("CameraSwayCaption"), "Balancement de la caméra");  // labels of a screen opened later
}

TEST_F(LevelSelectLanguageTest, ThePickOnTheOptionsScreenShowsAtOnceAndOutranksTheDevice) {
    LanguageChoice::UseCommandLine("spanish");
    Open("fr_FR.UTF-8");
    EXPECT_EQ(Shown("Title"), "Elige un nivel");
    Press("OptionsButton");
    engine.Step(1.0f / 60);
    Press("LanguageButton_russian");
    // No frame has run since the press, so labels already on screen must have changed within the
    // click, including the status line with its filled-in part.
    EXPECT_EQ(Shown("Title"), "Выберите уровень");
    EXPECT_EQ(Shown("CloseOptionsButtonLabel"), "Назад");
    EXPECT_EQ(Shown("RewardStatus").rfind("Загрузка видео, попытка ", 0), 0u) << Shown("RewardStatus");
    // Russian is the second language, stored as 2.
    EXPECT_EQ(engine.prefs.GetInt(LanguageChoice::kPrefKey, 0), 2);
    const Color current =
        ComponentOf<Text>(*engine.ActiveScene()->Find("LanguageButton_russianLabel")).color;
    const Color other = ComponentOf<Text>(*engine.ActiveScene()->Find("LanguageButton_frenchLabel")).color;
    // The current language is told apart by the colour of its label; the comparison looks at the
    // blue channel alone.
    EXPECT_NE(current.b, other.b);

    ASSERT_TRUE(
        engine.StartScene("LevelSelect"));  // the next scene keeps the pick, over --lang and the device
    engine.Step(1.0f / 60);
    EXPECT_EQ(Shown("Title"), "Выберите уровень");
}
// A board started as the window starts one, through the game's set-up.
class BoardLanguageTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The engine goes first, so no label of the board is left when the shared reader is reset.
        engine.reset();
        LanguageChoice::UseCommandLine("");
        LocalizationReader::Shared().Reset();
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(BoardLanguageTest, LangFromTheCommandLineReachesABoardStartedFirst) {
    Prefs prefs;
    prefs.SetInt("ShowHelp", 1);
    GameSetup::Configure(*engine, {4, {}, 1, VELNA_SOURCE_ASSETS, true, "russian"}, ".", std::move(prefs), {});
    std::ostringstream err;
    // No level select has run and the prefs hold no pick, so the language can come only from the
    // options given to Configure.
    ASSERT_EQ(GameSetup::StartScene(*engine, 4, "", err), GameSetup::kExitOk) << err.str();
    const Scene& scene = *engine->ActiveScene();
    EXPECT_EQ(ComponentOf<Text>(*scene.Find("LevelCaption")).text, "Уровень");
    EXPECT_EQ(ComponentOf<Text>(*scene.Find("RewardStatus")).text,
              "Видео с наградой готово");  // the board's ads are switched on
}
}  // namespace
