/*
 * Checks that a started board has its sound clips wired up and that playing it makes the expected
 * sounds. The wiring tests instantiate the board's own templates and look at the clip fields of
 * the resulting components. The playing tests step the engine and then query the recording audio
 * device, which keeps an entry with clip name and volume for the sounds it was given. Clearing the
 * recorder at the right moment separates the sounds of one phase from those of the phase before.
 */
#include "support/BoardFixture.h"

#include "bonuses/Bonus.h"
#include "bonuses/BonusController.h"
#include "bonuses/RandomBonus.h"
#include "enemies/BallsHeavy.h"
#include "enemies/Harvester.h"
#include "enemies/SuperBall.h"
#include "platform/AudioDevice.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundBank.h"
#include "support/ComponentOf.h"
#include "ui/GameOverDlg.h"
#include "ui/LevelCmpl.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>

// The clips the scene setup gives a real board scene, and what it sounds like to play one.
class BoardSoundTest : public BoardFixture {
protected:
    template <class T>
    T& Make(const Template& t) {
        // Placed at negative coordinates, away from the board, so that the new object does not get
        // mixed up with the play on it.
        GameObject& o = engine->ActiveScene()->Instantiate(t, {-50, 0, -50});
        T* component = o.GetComponent<T>();
        EXPECT_NE(component, nullptr) << t->name;
        return *component;
    }
    static void ExpectBallClips(const Balls& ball) {
        EXPECT_NE(ball.hitClip, nullptr);
        EXPECT_NE(ball.hitWallClip, nullptr);
        EXPECT_NE(ball.bonusExplClip, nullptr);
    }
    // The cast is unchecked, so it holds only as long as the fixture's engine runs on a
    // RecordingAudioDevice.
    RecordingAudioDevice& Recorder() const { return static_cast<RecordingAudioDevice&>(engine->Audio()); }
};

TEST_F(BoardSoundTest, TheCutterAndTheBoardHaveEveryClip) {
    Start(StripLevel());
    const Player& p = Cutter();
    for (const ClipRef& clip : {p.timeClip, p.rotorClip, p.wayDestrClip, p.playerExplClip,
                                p.playerCollisionClip, p.LevCmpClip, Map().fillClip}) {
        EXPECT_NE(clip, nullptr);
    }
    EXPECT_EQ(p.FwExpl.size(), 3u);
    EXPECT_EQ(p.AudioSrc->clip, p.rotorClip);
    EXPECT_EQ(p.TimeAudioSrc->clip, p.timeClip);
    EXPECT_TRUE(p.AudioSrc->loop && p.TimeAudioSrc->loop);
}

TEST_F(BoardSoundTest, EveryEnemyKindHasItsClips) {
    Start(StripLevel());
    const BaseMap& map = Map();
    for (const Template& t : {map.Enemy, map.EnemyB}) {
        ExpectBallClips(Make<Balls>(t));
    }
    const BallsHeavy& heavy = Make<BallsHeavy>(map.EnemyH);
    ExpectBallClips(heavy);
    EXPECT_NE(heavy.destroyWallClip, nullptr);
    const SuperBall& super = Make<SuperBall>(map.SBall);
    ExpectBallClips(super);
    EXPECT_NE(super.destroyWallClip, nullptr);
    const Harvester& harvester = Make<Harvester>(map.EnemyHarvester);
    EXPECT_NE(harvester.tmpClip, nullptr);
    EXPECT_NE(harvester.destrMapClip, nullptr);
}

TEST_F(BoardSoundTest, EveryPickupKindHasAMotifOfItsOwn) {
    Start(StripLevel());
    const GameObject* spawnerObject = engine->ActiveScene()->Find("BonusController");
    ASSERT_NE(spawnerObject, nullptr);
    const BonusController& spawner = ComponentOf<BonusController>(*spawnerObject);
    EXPECT_NE(spawner.addBonusClip, nullptr);
    // A set drops duplicates, so its size equals that of the cache only if no two pickups share an
    // apply clip.
    std::set<ClipRef> motifs;
    for (const Template& t : spawner.Cache) {
        const Bonus& pickup = Make<Bonus>(t);
        EXPECT_NE(pickup.applyVoiceClip, nullptr);
        ASSERT_NE(pickup.applyClip, nullptr);
        motifs.insert(pickup.applyClip);
    }
    EXPECT_EQ(motifs.size(), spawner.Cache.size());
    // Relies on the order of the cache: its last template must be the one that carries the
    // RandomBonus component.
    EXPECT_NE(Make<RandomBonus>(spawner.Cache.back()).addPlayerSlowClip, nullptr);
}

// The song is a pointer to a member of SoundBank and not a clip, because test parameters are built
// before any test has started an engine. The clip is looked up when the test runs.
struct ThemeSong {
    const char* scene;
    ClipRef SoundBank::*song;
};

class BoardMusicTest : public BoardSoundTest, public ::testing::WithParamInterface<ThemeSong> {};

TEST_P(BoardMusicTest, EachThemePlaysItsSongOnALoopingSource) {
    Start(StripLevel(), 1, GetParam().scene);
    const ClipRef& song = SoundBank::Shared().*GetParam().song;
    const MusicManager* music = MusicManager::instance.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->CurrentMusic, song);
    EXPECT_TRUE(music->Source->loop);
    EXPECT_TRUE(music->Source->IsPlaying());
    // Exactly one start: a song that was started again on top of itself would count twice.
    EXPECT_EQ(Recorder().Count("start", song->name), 1);
}

// The scene name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Themes, BoardMusicTest,
                         ::testing::Values(ThemeSong{"MainGame", &SoundBank::musicMeadow},
                                           ThemeSong{"MainGameDessert", &SoundBank::musicDesert},
                                           ThemeSong{"MainGameWinter1", &SoundBank::musicWinter}),
                         [](const auto& test) { return std::string(test.param.scene); });

// Balls bounce off the border within seconds, so a level that runs is heard.
TEST_F(BoardSoundTest, APlayedLevelSoundsItsBallsOffTheWalls) {
    StartShipped(1);
    Step(600);
    EXPECT_GT(Recorder().Count("oneshot", SoundBank::Shared().wallHit->name), 0);
}

// The balls bounce on while an end panel is up; their hits sound at least 12 dB under the panel's own sounds.
TEST_F(BoardSoundTest, TheBoardsHitsDuckUnderTheEndPanels) {
    const std::string wallHit = SoundBank::Shared().wallHit->name;
    const auto loudestHit = [&] {
        float loudest = 0;
        for (const auto& e : Recorder().Entries()) {
            // Keeps the running maximum for wall hits and leaves it unchanged for other clips.
            // With no hit at all the result is 0, which the assertions below catch before the
            // division.
            loudest = e.clip == wallHit ? std::max(loudest, e.volume) : loudest;
        }
        return loudest;
    };
    const std::function<void(BaseMap&)> panels[] = {
        [](BaseMap& map) { map.levelComplPanel->Toggle(3); },
        [](BaseMap& map) { map.goPanel->Toggle(); },
    };
    for (const auto& open : panels) {
        // Each panel gets a freshly started level, so its loudness in play is measured without the
        // panel before it.
        StartShipped(1);
        Recorder().Clear();
        Step(600);
        const float inPlay = loudestHit();
        ASSERT_GT(inPlay, 0);
        open(Map());
        // The panel gets one frame to take effect before the recorder is cleared, so hits from
        // before the ducking do not count as hits under the panel.
        Step(1);
        Recorder().Clear();
        Step(600);
        const float underPanel = loudestHit();
        ASSERT_GT(underPanel, 0) << "the balls still bounce";
        // Converts a ratio of amplitudes to decibels. If the loudest hit in play has volume 0.8,
        // one of 0.2 under the panel gives about -12.04 and passes, while 0.25 gives about -10.1
        // and fails.
        EXPECT_LE(20 * std::log10(underPanel / inPlay), -12);
    }
}

TEST_F(BoardSoundTest, TheGameOverPanelOpensWithTheLosingCueOnce) {
    StartShipped(1);
    Step(60);
    Recorder().Clear();
    // Less than one frame of 1/60 s, so the clock runs out at once. The remaining frames would
    // show a cue that plays more than once.
    Player::TimeLeft = 0.01f;
    Step(120);
    EXPECT_TRUE(Cutter().IsGameOver());
    EXPECT_EQ(Recorder().Count("oneshot", SoundBank::Shared().gameOver->name), 1);
    EXPECT_EQ(Recorder().Count("oneshot", SoundBank::Shared().levelComplete->name), 0);
}
