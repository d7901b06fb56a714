/*
 * Drives a whole game through simulated frames and checks the demo that plays over an idle level
 * select. Open builds the engine and the demo's controller, Idle advances both without input, and
 * Click or a key press stands for the player. Look reads the demo's state from inside WithDemo,
 * while assertions outside it read the game's own. Several of those values are statics, so the
 * tests chiefly check that the two sets stay apart, along with the player's files, records and
 * language.
 */
#include "app/AttractMode.h"

#include "app/GameSetup.h"
#include "app/ScriptPlayer.h"
#include "board/BaseMap.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/TempDirectory.h"
#include "platform/TextFile.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "scenes/GameScenes.h"
#include "services/LocalizationReader.h"
#include "services/OfflineAnalytics.h"
#include "support/ComponentOf.h"
#include "ui/LevelManager.h"
#include "ui/LevelRecords.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// The simulated step, so one second of Idle is about 60 frames, however long they take to run.
constexpr float kFrame = 1.0f / 60;

class AttractModeTest : public ::testing::Test {
protected:
    // The attract controller was built on the engine, so it goes first. The language reader is
    // shared by the whole process and has to be reset for the next test. Tests that loop over
    // cases also call this by hand, and a second call finds both pointers already empty.
    void TearDown() override {
        attract.reset();
        engine.reset();
        LocalizationReader::Shared().Reset();
    }

    // The game as a player starts it: level select (or a board), the player's prefs and data directory.
    void Open(int level = 0, const fs::path& dataDir = {}, const std::string& language = {}) {
        engine = std::make_unique<Engine>();
        GameStart start;
        start.level = level;
        start.assets = VELNA_SOURCE_ASSETS;
        start.ads = false;
        start.language = language;
        // Only a test that passes a data directory gets prefs backed by a file.
        Prefs prefs = dataDir.empty() ? Prefs() : Prefs(dataDir / "prefs.json");
        prefs.SetInt("ShowHelp", 1);
        analytics = &GameSetup::Configure(*engine, start, {}, std::move(prefs), dataDir);
        std::ostringstream err;
        // A failed ASSERT returns from Open alone, before `attract` is made.
        ASSERT_EQ(GameSetup::StartScene(*engine, level, GameScenes::FirstScene(level), err),
                  GameSetup::kExitOk);
        attract = std::make_unique<AttractMode>(*engine);
    }

    // Frames of the window's loop with nobody at the controls.
    void Idle(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            // The game steps before the controller looks, the order in which a key already in the
            // input is met by the game.
            engine->Step(kFrame);
            attract->Update(kFrame);
        }
    }

    // What the host does with a player's input: the demo takes it first.
    void Click(const std::string& widget) {
        // True means the input was used up to stop a demo, so the click must not reach the game as
        // well.
        if (!attract->OnPlayerInput()) {
            ScriptPlayer::Apply(*engine, SimCommand::Click(widget));
        }
    }

    // Plain copies of the demo's values, which can be compared after WithDemo has returned.
    struct DemoView {
        Vec3 cutter;
        float persent = 0;
        int level = 0;
        bool won = false;
        bool lost = false;
    };
    DemoView Look() {
        DemoView view;
        // The level and the player's state are statics, so they are read inside the callback,
        // where they are expected to hold the demo's values. Read after it, they would be the
        // game's own.
        attract->WithDemo([&view](const Engine& demo) {
            const BaseMap* map = demo.ActiveScene()->FindComponentWithTag<BaseMap>("MapTag");
            view.cutter = map->Torvik->Object().transform.position;
            view.persent = map->Persent;
            view.level = LevelManager::CurrentLevel;
            view.won = map->isLevelCompl;
            view.lost = Player::State == Player::cmGameOver;
        });
        return view;
    }

    float BackdropAlpha() const {
        return ComponentOf<Image>(*engine->ActiveScene()->Find("Backdrop")).color.a;
    }

    // Declared before `attract`, so it also outlives it when the members are destroyed.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AttractMode> attract;
    const OfflineAnalytics* analytics = nullptr;
};

TEST_F(AttractModeTest, ADemoStartsAfterThirtyIdleSecondsOnLevelSelectAndInputResetsTheClock) {
    struct Case {
        const char* what;
        float before;  // idle seconds before an input, 0 for none
        float after;
        bool running;
    };
    // The first two rows bracket the threshold. In the third the idle time adds up to 40 s, so a
    // demo would run if the input did not reset the clock; the fourth shows the clock counting
    // afresh after it.
    const Case cases[] = {
        {"29 s idle", 0, 29, false},
        {"31 s idle", 0, 31, true},
        {"20 s, an input, 20 s", 20, 20, false},
        {"20 s, an input, 31 s", 20, 31, true},
    };
    for (const Case& c : cases) {
        Open();
        Idle(c.before);
        if (c.before > 0) {
            EXPECT_FALSE(attract->OnPlayerInput()) << c.what << ": no demo to stop yet";
        }
        Idle(c.after);
        EXPECT_EQ(attract->Running(), c.running) << c.what;
        // The backdrop is to be see-through exactly while a demo runs.
        EXPECT_EQ(BackdropAlpha() < 1, c.running) << c.what;
        // Each case needs a game with a fresh idle clock, and the fixture's own teardown comes
        // only once, after the loop.
        TearDown();
    }
}

TEST_F(AttractModeTest, NoDemoStartsOnABoard) {
    Open(1);
    // Longer than the wait that starts a demo on level select, so the open board is what must
    // prevent it.
    Idle(35);
    EXPECT_FALSE(attract->Running());
}

TEST_F(AttractModeTest, TheDemoCutterMovesAndCapturesWhileTheGameStaysAsItWas) {
    Open();
    Idle(AttractMode::kIdleSeconds + 0.5f);
    ASSERT_TRUE(attract->Running());
    // Taken once the demo is running, so the comparison at the end covers 15 s of its play.
    const auto draws = Random::State();
    const DemoView start = Look();
    EXPECT_EQ(start.level, AttractMode::LevelFor(0));
    Idle(15);
    const DemoView later = Look();
    EXPECT_GT((later.cutter - start.cutter).Length(), 1);
    EXPECT_GT(later.persent, start.persent);
    // The game's own state never saw the demo's.
    EXPECT_EQ(LevelManager::CurrentLevel, 0);
    // From here on the values are read outside WithDemo and must be what the level select left,
    // although a demo has been scoring and moving meanwhile.
    EXPECT_EQ(Player::Score, 0);
    EXPECT_EQ(Player::State, Player::cmIdle);
    EXPECT_EQ(Time::targetFrameRate, 30);
    EXPECT_EQ(engine->ActiveScene()->Name(), "LevelSelect");
    EXPECT_TRUE(Random::State() == draws) << "the demo drew from the game's generator";
}

TEST_F(AttractModeTest, TheFirstInputStopsTheDemoAndPressesNothingTheNextWorks) {
    // A host that hands each event to the demo first, and one whose input is in the game before it looks:
    // a click on the first tile, or Enter on it.
    for (const bool gated : {true, false}) {
        const auto press = [this, gated] {
            if (gated) {
                Click("Level1");
            } else {
                // The key is already in the game's input when the controller looks, so CatchInput
                // has to take it back for the game not to act on it.
                engine->input.PressKey("enter");
                attract->CatchInput();
            }
        };
        Open();
        Idle(AttractMode::kIdleSeconds + 1);
        ASSERT_TRUE(attract->Running());
        press();
        EXPECT_FALSE(attract->Running());
        EXPECT_EQ(BackdropAlpha(), 1);
        // Gives a press that slipped through time to open a level before the scene is checked.
        Idle(2);
        EXPECT_EQ(engine->ActiveScene()->Name(), "LevelSelect") << gated;
        EXPECT_EQ(LevelManager::CurrentLevel, 0) << gated;
        // The same press again, now with no demo to stop: it must pass through and open level 1.
        press();
        Idle(2);
        EXPECT_EQ(LevelManager::CurrentLevel, 1) << gated;
        EXPECT_NE(engine->ActiveScene()->Name(), "LevelSelect") << gated;
        TearDown();
    }
}

TEST_F(AttractModeTest, ThePlayersFilesAndLanguageAreUntouchedByDemosThatWonAndLostTheirLevels) {
    const TempDirectory profile;
    Open(0, profile.Path(), "russian");
    // Whatever the game writes in its first second belongs to the snapshot and doesn't count as a
    // change.
    Idle(1);
    const auto files = [&profile] {
        std::map<std::string, std::string> bytes;
        for (const auto& entry : fs::directory_iterator(profile.Path())) {
            std::string text;
            // EXPECT rather than ASSERT, because ASSERT can't be used in a lambda that returns a
            // value.
            EXPECT_TRUE(TextFile::Read(entry.path(), &text)) << entry.path();
            bytes[entry.path().filename().string()] = text;
        }
        return bytes;
    };
    const auto before = files();
    const size_t events = analytics->Events().size();
    const auto records = LevelRecords::Current().All();
    // Without this an empty directory would equal itself at the end and prove nothing.
    ASSERT_TRUE(before.contains("prefs.json"));
    // Plays demo `number` to its end and on until the next begins; how its level ended.
    const auto playOut = [&](int number) {
        DemoView end;
        // Looks once per simulated second, for at most 120, until the level is no longer this
        // demo's. That needs neighbouring demos to play different levels.
        for (int second = 0; second < 120 && Look().level == AttractMode::LevelFor(number); ++second) {
            // Keeps the first look that shows a result; later ones in the same demo don't replace
            // it.
            if (const DemoView now = Look(); !end.won && !end.lost && (now.won || now.lost)) {
                end = now;
                EXPECT_EQ(LevelRecords::Current().All(), records) << "while the demo's own result stands";
            }
            Idle(1);
        }
        EXPECT_EQ(Look().level, AttractMode::LevelFor(number + 1));
        return end;
    };

    // Together with the second before the snapshot this is one second past the threshold.
    Idle(AttractMode::kIdleSeconds);
    ASSERT_TRUE(attract->Running());
    EXPECT_TRUE(playOut(0).won);
    // playOut(0) returned with the second demo already under way, so this shortens that demo's
    // clock and not the game's.
    attract->WithDemo([](const Engine&) { Player::TimeLeft = 0.5f; });  // the next one runs out of time
    EXPECT_TRUE(playOut(1).lost);
    // True shows that a demo was still running and is now stopped, so the checks below see the
    // game after its return.
    EXPECT_TRUE(attract->OnPlayerInput());

    EXPECT_EQ(files(), before);
    EXPECT_EQ(LevelRecords::Current().All(), records);
    EXPECT_EQ(analytics->Events().size(), events);
    EXPECT_EQ(LocalizationReader::Shared().Language(), "russian");
    // The default of 1 makes an absent key pass too; what must not appear is a higher level from
    // the demo's win.
    EXPECT_EQ(engine->prefs.GetInt("LevelReached", 1), 1);
}
}  // namespace
