/*
 * Plays the editor board in the background through the verdict panel and checks what the panel
 * shows before, during and after. Open builds the scene and must come first, because the helpers
 * look objects up by name in the active scene. Press clicks a button and plays one frame; a frame
 * is an engine step followed by a slice of the verdict's play. The tests then compare the panel's
 * texts and visible objects with what the engine's verdict service reports.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/BackgroundVerdicts.h"
#include "app/GameSetup.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "services/LocalizationReader.h"
#include "support/ComponentOf.h"
#include "support/VerdictPanelScene.h"

namespace {
class VerdictPanelTest : public testing::Test {
protected:
    void Open(const std::string& language = "english") {
        GameStart start;
        start.assets = VELNA_SOURCE_ASSETS;
        start.ads = false;
        start.language = language;
        Prefs prefs;
        prefs.SetInt("ShowHelp", 1);
        GameSetup::Configure(engine, start, VELNA_EXECUTABLE, std::move(prefs), {});
        // The scene gets the board through a callback on this fixture, so a test can change
        // `board` between frames and the panel notices.
        VerdictPanelScene::Register(engine, [this] { return board; });
        // A scene with nothing in it, there to be switched to when a test leaves the panel.
        engine.RegisterScene("Elsewhere", [](Scene&) {});
        ASSERT_TRUE(engine.StartScene(VerdictPanelScene::kName));
        Frames(1);
    }
    // The reader is shared by the whole process, so without the reset the French of one test would
    // still be loaded in the next.
    void TearDown() override { LocalizationReader::Shared().Reset(); }

    // Frames as the window plays them, the verdict's slice after each.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0f / 60);
            // The slice comes after the step, so what it achieves reaches the panel on the next
            // step at the earliest.
            BackgroundVerdicts::PlayBetweenFrames(engine, true);
        }
    }
    // A wrong name throws, which gtest reports as a failure with the name in it, instead of a null
    // being dereferenced.
    GameObject& Named(const std::string& name) const {
        GameObject* object = engine.ActiveScene()->Find(name);
        if (!object) {
            throw std::logic_error("no object " + name);
        }
        return *object;
    }
    bool Shown(const std::string& name) const { return Named(name).IsActive(); }
    std::string TextOf(const std::string& name) const { return ComponentOf<Text>(Named(name)).text; }
    // The click goes straight to the Button component, so the check for visibility stands in for
    // what a real pointer would need.
    void Press(const std::string& name) {
        ASSERT_TRUE(Shown(name)) << name;
        ComponentOf<Button>(Named(name)).Click();
        Frames(1);
    }
    const VerdictService& Verdicts() const { return *engine.GetVerdicts(); }

    // Declared before the engine and so destroyed after it, since the engine's scene holds the
    // callback that reads it.
    EditorBoard board = VerdictPanelScene::QuickBoard();
    Engine engine;
};

TEST_F(VerdictPanelTest, APressPlaysTheBoardInTheBackgroundAndShowsHowItWent) {
    Open();
    EXPECT_EQ(TextOf("VerdictStatus"), "The bot plays the level 5 times");
    EXPECT_FALSE(Shown("VerdictBar"));
    EXPECT_FALSE(Shown("VerdictResults"));
    Press("VerdictStart");
    EXPECT_TRUE(Verdicts().Running());
    EXPECT_TRUE(Shown("VerdictBar"));
    EXPECT_TRUE(Shown("VerdictStop"));
    EXPECT_FALSE(Shown("VerdictStart"));
    EXPECT_EQ(TextOf("VerdictStatus"), "Playing game 1 of 5");

    float fill = 0;
    // The cap of 3000 frames, 50 seconds of play, keeps a verdict that never ends from hanging the
    // test; the check for a result below then fails.
    for (int i = 0; i < 3000 && Verdicts().Running(); ++i) {
        Frames(1);
        const float now = ComponentOf<Image>(Named("VerdictBarFill")).fillAmount;
        // The bar may stand still between frames but must not move back.
        EXPECT_GE(now, fill);
        fill = now;
    }
    ASSERT_TRUE(Verdicts().Result());
    const VerdictService::Report& report = *Verdicts().Result();
    ASSERT_TRUE(report.error.empty()) << report.error;
    // The result came in a slice after the last step, so the panel needs one more step to show it.
    Frames(1);
    EXPECT_FALSE(Shown("VerdictBar"));
    EXPECT_TRUE(Shown("VerdictStart")) << "to test again";
    ASSERT_TRUE(Shown("VerdictResults"));
    EXPECT_EQ(TextOf("VerdictStatus"), "Won " + std::to_string(report.wins) + " of 5");
    char mean[64];
    std::snprintf(mean, sizeof mean, "Mean time to win: %.1f s", static_cast<double>(report.meanWinTime));
    EXPECT_EQ(TextOf("VerdictMeanTime"), mean);
    // With a start position of 0, rfind can match only at the front, so this checks the prefix and
    // leaves the number open.
    EXPECT_EQ(TextOf("VerdictLives").rfind("Lives used: ", 0), 0u);
    EXPECT_EQ(TextOf("VerdictStars").rfind("Stars: ", 0), 0u);
    const std::pair<VerdictService::Word, const char*> words[]{
        {VerdictService::Word::Fair, "VerdictFair"},
        {VerdictService::Word::TooHard, "VerdictTooHard"},
        {VerdictService::Word::TooEasy, "VerdictTooEasy"}};
    for (const auto& [word, label] : words) {
        // Labels that do not match the reported word must be hidden, not just the right one shown.
        EXPECT_EQ(Shown(label), word == report.word) << label;
    }
}

TEST_F(VerdictPanelTest, AnEditStopOrLeavingDropsTheVerdict) {
    Open();
    // A dropped verdict leaves neither a running game nor a partial result.
    const auto dropped = [this](const char* how) {
        EXPECT_FALSE(Verdicts().Running()) << how;
        EXPECT_FALSE(Verdicts().Result()) << how;
    };
    Press("VerdictStart");
    Frames(5);
    board.Set({40, 10}, CellCode::Filled);
    Frames(1);
    dropped("an edit");
    EXPECT_FALSE(Shown("VerdictBar"));
    EXPECT_EQ(TextOf("VerdictStatus"), "The bot plays the level 5 times");

    Press("VerdictStart");
    Press("VerdictStop");
    dropped("the stop button");
    EXPECT_TRUE(Shown("VerdictStart"));

    Press("VerdictStart");
    // No frame is played after the switch, so the verdict must be gone by the time StartScene
    // returns.
    engine.StartScene("Elsewhere");
    dropped("leaving the scene");
}

TEST_F(VerdictPanelTest, ABoardWithFaultsIsNotPlayed) {
    Open();
    board.Set({20, 0}, CellCode::Empty);  // a gap in the ground strip
    // The button stays visible on a faulty board; the refusal comes as the status text after the
    // press.
    Press("VerdictStart");
    EXPECT_FALSE(Verdicts().Running());
    EXPECT_EQ(TextOf("VerdictStatus"), "Fix the marked cells first");
}

TEST_F(VerdictPanelTest, ItSpeaksThePlayersLanguage) {
    Open("french");
    EXPECT_EQ(TextOf("VerdictStartLabel"), "Test du robot");
    Press("VerdictStart");
    EXPECT_EQ(TextOf("VerdictStatus"), "Partie 1 sur 5");
    EXPECT_EQ(TextOf("VerdictStopLabel"), "Arrêter");
}
}  // namespace
