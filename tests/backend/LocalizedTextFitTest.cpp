/*
 * Checks that the game's texts fit their boxes in each language and that the font has the
 * characters they use. LabelsOf starts a scene and records its labels as they are placed at 1280 x
 * 720; Composed copies such a label with another key and value, to stand for a text it takes
 * later. TextIn then looks up each key per language and fills in the template, and the fit test
 * lays the result out with the atlas for the label's drawn size. The second test goes through the
 * sheets and the languages' own names character by character. The localization reader is shared by
 * the whole process, so the fixture resets it around each test.
 */
#include "backend/gl/TextAtlas.h"
#include "backend/gl/TextLayout.h"
#include "backend/gl/TextUtf8.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/UiLayout.h"
#include "scenes/GameScenes.h"
#include "services/LanguageChoice.h"
#include "services/LocalizationReader.h"
#include "support/GameFont.h"
#include "support/LogCapture.h"
#include "support/VerdictPanelScene.h"
#include "kinds/EnemyKinds.h"
#include "ui/EditorTools.h"
#include "ui/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// What one label must hold, measured as the window draws it at 1280 x 720.
struct Label {
    // Scene name, a slash and the object's name; Composed searches by the part from the slash on,
    // and failure messages show it whole.
    std::string where;
    std::string key;   // empty: the label's own text, the same in every language
    std::string text;  // the English, or what a key's template gets for "{0}"
    float fontSize;
    // Size in pixels after placement, not the size the widget was declared with.
    Vec2 box;
};

// The font is loaded once for the suite, while each test gets its own engine with the game's
// scenes registered before it starts one.
class LocalizedTextFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GameFont::Load(); }
    static void TearDownTestSuite() { GameFont::Unload(); }
    void SetUp() override {
        LocalizationReader::Shared().Reset();
        engine.assets = Assets(VELNA_SOURCE_ASSETS);
        engine.prefs.SetInt("ShowHelp", 1);
        GameScenes::RegisterAll(engine);
    }
    // Without this the tables read here would still be in the shared reader for whatever test runs
    // next.
    void TearDown() override { LocalizationReader::Shared().Reset(); }

    // Atlases are made for whole sizes, so a label drawn at 27.6 is measured with the atlas for
    // 28.
    static TextAtlas& Atlas(float fontSize) { return GameFont::Atlas(static_cast<int>(std::lround(fontSize))); }

    // Every label of the scene, shown or hidden, with its key or its fixed text.
    std::vector<Label> LabelsOf(const std::string& sceneName) {
        EXPECT_TRUE(engine.StartScene(sceneName));
        std::vector<Label> labels;
        for (const auto& object : engine.ActiveScene()->Objects()) {
            if (const Text* text = object->GetComponent<Text>()) {
                // At the size it is drawn: a box shrunk to fit draws its text smaller.
                const UiPlacement placed = UiLayout::Resolve(*text, {1280, 720});
                // Font size and box must both be the placed ones: a label of size 28 placed at
                // scale 0.5 is measured at 14 against its shrunken box.
                labels.push_back({sceneName + "/" + object->name, text->localizationKey, text->text,
                                  text->fontSize * placed.scale, placed.rect.size});
            }
        }
        return labels;
    }

    // Takes the first label with that object name and keeps its box and font size, so only the
    // text differs. The slash in the comparison makes the name match whole: "Message" does not
    // pick up "SharedLevelMessage".
    static Label Composed(const std::vector<Label>& labels, const std::string& name, const std::string& key,
                          const std::string& value) {
        for (Label label : labels) {
            if (label.where.ends_with("/" + name)) {
                label.key = key;
                label.text = value;
                return label;
            }
        }
        // The test fails but goes on with an empty label, so one renamed object does not hide the
        // other results.
        ADD_FAILURE() << "no label " << name;
        return {};
    }

    // The editor's labels and every text its captions, fault line and status line can take.
    std::vector<Label> EditorLabels() {
        std::vector<Label> labels = LabelsOf("LevelEditor");
        // Copied before the additions, so Composed searches only the labels the scene itself has.
        const std::vector<Label> shown = labels;
        labels.push_back(Composed(shown, "EditorSizeButtonLabel", "EditorBrushSize", "5"));
        for (const char* paint : {"EditorPaintGround", "EditorPaintOpen"}) {
            labels.push_back(Composed(shown, "EditorPaintButtonLabel", paint, ""));
        }
        // Asks EditorTools for the kinds, so an enemy that becomes placeable is measured without a
        // change here.
        for (const EnemyKind kind : EditorTools::PlaceableEnemies()) {
            const std::string key(EnemyKinds::Of(kind).helpKey);
            labels.push_back(Composed(shown, "EditorEnemyButtonLabel", key, ""));
        }
        for (const char* fault : {"EditorNoFault", "LevelFaultCrowded", "LevelFaultNoOpenCell", "LevelFaultStripOpen"}) {
            labels.push_back(Composed(shown, "EditorFaultLine", fault, ""));
        }
        // Serves as the value for a status line that quotes a fault, and goes in as it stands for
        // every language.
        const std::string longestFault = "The ground strip along the edges must be whole";
        for (const auto& [key, value] : std::vector<std::pair<const char*, std::string>>{
                 {"EditorSaved", "Level 100"},
                 {"EditorNoStore", ""},
                 {"EditorCannotSave", longestFault},
                 {"EditorCannotPlay", "No open floor to cut into"},
                 {"EditorCannotOpen", "90"}}) {
            labels.push_back(Composed(shown, "EditorStatusLine", key, value));
        }
        return labels;
    }

    static std::string TextIn(const std::string& language, const Label& label) {
        // A label without a key needs no table and is measured with its fixed text.
        if (label.key.empty()) {
            return label.text;
        }
        const auto& tables = LocalizationReader::Shared().Tables();
        const auto table = tables.find(language);
        if (table == tables.end() || !table->second.contains(label.key)) {
            // A missing translation is a failure in its own right; the empty text returned then
            // fits trivially.
            ADD_FAILURE() << label.where << ": no " << language << " text for " << label.key;
            return {};
        }
        std::string text = table->second.at(label.key);
        for (const char* slot : {"{0}", "{1}"}) {  // a template's values, as wide as the widest given
            if (const size_t at = text.find(slot); at != std::string::npos) {
                // The 3 is the length of a slot. Both slots get the same value, each at its first
                // occurrence: "{0} / {1}" with "90" becomes "90 / 90".
                text.replace(at, 3, label.text);
            }
        }
        return text;
    }

    Engine engine;
};

TEST_F(LocalizedTextFitTest, EveryLabelFitsItsBoxInEveryLanguage) {
    // Static state rather than part of the engine, so it is set before the first scene starts.
    LevelManager::CurrentLevel = 1;
    std::vector<Label> labels = LabelsOf("LevelSelect");
    // Composed returns a copy before push_back can move the list's storage, so reading from and
    // adding to the same list is sound.
    labels.push_back(Composed(labels, "RewardStatus", "RewardReady", ""));
    labels.push_back(Composed(labels, "RewardStatus", "RewardAttempt", "999"));
    labels.push_back(Composed(labels, "UnlockByAdButtonLabel", "NoVideoAvailable", ""));
    for (const char* said : {"SharedLevelAsk", "ShareTooLong", "ShareDamaged", "ShareNewer", "ShareUnplayable"}) {
        labels.push_back(Composed(labels, "SharedLevelMessage", said, ""));
    }
    labels.push_back(Composed(labels, "SharedLevelMessage", "SharedLevelKept", "Shared level 99"));
    labels.push_back(Composed(labels, "SharedLevelMessage", "SharedLevelNotKept",
                              "The ground strip along the edges must be whole"));
    const std::string longName = "The longest corridor of the winter maze, again";  // near the cap
    for (const char* key : {"MyLevelsBadName", "MyLevelsNotSaved"}) {
        labels.push_back(Composed(labels, "MyLevelsNameMessage", key, ""));
    }
    labels.push_back(Composed(labels, "MyLevelsNameMessage", "MyLevelsNameTaken", longName));
    for (const char* key : {"MyLevelsReadOnly", "MyLevelsNotDeleted", "MyLevelsNotExported"}) {
        labels.push_back(Composed(labels, "MyLevelsAskText", key, ""));
    }
    for (const char* key : {"MyLevelsDeleteAsk", "MyLevelsNotRead"}) {
        labels.push_back(Composed(labels, "MyLevelsAskText", key, longName));
    }
    labels.push_back(Composed(labels, "MyLevelsAskText", "MyLevelsExported",
                              "/home/player/.local/share/velna-torvik/exports/" + longName + ".json"));
    // Kept as a list of its own: both this scene and level select have a "RewardStatus", and
    // searching the joined list would find level select's box first.
    const std::vector<Label> board = LabelsOf("MainGame");
    labels.insert(labels.end(), board.begin(), board.end());
    labels.push_back(Composed(board, "RewardStatus", "RewardAdReady", ""));
    labels.push_back(Composed(board, "RewardStatus", "RewardAdError", ""));
    labels.push_back(Composed(board, "Message", "LevelLoadFailed", "90"));
    labels.push_back(Composed(board, "GameOverReason", "GameOverNoTime", ""));
    // LabelsOf can only start a scene the engine knows, and this one is registered here, apart
    // from the game's own.
    VerdictPanelScene::Register(engine, VerdictPanelScene::QuickBoard);
    const std::vector<Label> verdict = LabelsOf(VerdictPanelScene::kName);
    labels.insert(labels.end(), verdict.begin(), verdict.end());
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"VerdictIdle", "5"}, {"VerdictPlaying", "5"}, {"VerdictWon", "5"}, {"VerdictNotPlayable", ""},
             {"VerdictFailed", ""}}) {
        labels.push_back(Composed(verdict, "VerdictStatus", key, value));
    }
    // The label's name and its key happen to be the same word here; the value fills the key's
    // template.
    labels.push_back(Composed(verdict, "VerdictMeanTime", "VerdictMeanTime", "599.9"));
    labels.push_back(Composed(verdict, "VerdictLives", "VerdictLives", "3.0"));
    labels.push_back(Composed(verdict, "VerdictStars", "VerdictStars", "3.0"));
    const std::vector<Label> editor = EditorLabels();
    labels.insert(labels.end(), editor.begin(), editor.end());

    // Counts keyed labels once per language, for the check after the loops.
    int keyed = 0;
    for (const LanguageChoice::Language& language : LanguageChoice::All()) {
        for (const Label& label : labels) {
            keyed += label.key.empty() ? 0 : 1;
            const std::string text = TextIn(language.name, label);
            TextAtlas& atlas = Atlas(label.fontSize);
            // The box's width is the limit for laying out, so a long text can show up as too many
            // lines as well as too much width; both are checked below.
            const TextLayout layout = TextLayout::Build(atlas, text, label.box.x, Text::Align::Left);
            // A box lower than two lines holds one; the renderer centres it, descenders may reach out.
            const int lines = std::max(1, static_cast<int>(label.box.y / atlas.LineHeight()));
            EXPECT_LE(layout.Width(), label.box.x)
                << language.name << " " << label.where << ": \"" << text << "\"";
            EXPECT_LE(layout.LineCount(), lines)
                << language.name << " " << label.where << ": \"" << text << "\" takes " << layout.LineCount()
                << " lines, room for " << lines;
        }
    }
    // With few or no keyed labels the loops above would pass without measuring much, so at least
    // 201 are required over all languages.
    EXPECT_GT(keyed, 5 * 40);  // the scenes' texts were found, not an empty list
}

TEST_F(LocalizedTextFitTest, FontDrawsEveryCharacterOfEverySheet) {
    LocalizationReader& reader = LocalizationReader::Shared();
    // No scene is started in this test, so the sheets are read directly.
    reader.ReadAll(engine.assets, LocalizationReader::kFolder);
    const TextAtlas& atlas = Atlas(28);
    // The loop below visits only the tables that were read; this keeps a missing sheet from
    // passing unnoticed.
    ASSERT_EQ(reader.Tables().size(), LanguageChoice::All().size());
    for (const auto& [language, table] : reader.Tables()) {
        for (const auto& [key, text] : table) {
            for (const char32_t c : TextUtf8::Decode(text)) {
                // A line feed breaks the line and is not drawn, so it needs no glyph.
                EXPECT_TRUE(c == U'\n' || atlas.Has(c))
                    << language << " " << key << ": U+" << std::hex << static_cast<unsigned>(c);
            }
        }
    }
    // These names come from the language list and not from the sheets, so the loop above does not
    // cover them.
    for (const LanguageChoice::Language& language : LanguageChoice::All()) {
        for (const char32_t c : TextUtf8::Decode(language.nativeName)) {
            EXPECT_TRUE(atlas.Has(c)) << language.nativeName;
        }
    }
}
}  // namespace
