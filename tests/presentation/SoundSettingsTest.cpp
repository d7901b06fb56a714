/*
 * Drives the sound and music switches of a whole engine and checks them against the list of
 * requests its audio device recorded. The fixture registers three scenes whose objects carry the
 * real managers and toggles, so a test starts or enters a scene, clicks a toggle or plays a clip,
 * and then compares that list with the expected actions in order. Stored preferences, the music
 * manager and the recording all outlive a scene change, which is what the tests with several
 * scenes rely on. The recording grows until it is cleared, so where a test clears it decides what
 * its later expectations cover.
 */
#include "platform/AudioDevice.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Toggle.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicManager.h"
#include "presentation/MusicToggle.h"
#include "presentation/SoundToggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// One second of silence at the clip's default sample rate. The tests look at requests and not at
// sound, so the name is what tells one clip from another in the recording.
ClipRef Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(clip->sampleRate), 0.0f);
    return clip;
}

// Points at widgets owned by the objects of the Menu scene that was built last. Loading Menu again
// fills in new pointers.
struct Toggles {
    Toggle* sound = nullptr;
    Toggle* music = nullptr;
};
}  // namespace

// "Menu" holds the effect manager, a music manager playing "menuSong" and both toggles; "Board" the
// effect manager and a music manager of its own with "boardSong"; "Quiet" only the effect manager.
class SoundSettingsTest : public ::testing::Test {
protected:
    // Registers the builders without running them. The Menu builder stores its widgets in the
    // fixture, so toggles holds null pointers until that scene has been built.
    void SetUp() override {
        engine.RegisterScene("Menu", [this](Scene& s) {
            AddEffects(s);
            AddMusic(s, menuSong);
            toggles = AddToggles(s);
        });
        engine.RegisterScene("Board", [this](Scene& s) {
            AddEffects(s);
            AddMusic(s, boardSong);
        });
        engine.RegisterScene("Quiet", [](Scene& s) { AddEffects(s); });
    }

    static void AddEffects(Scene& s) {
        GameObject& o = s.CreateObject("AudioManager");
        o.AddComponent<AudioSource>();
        o.AddComponent<AudioManager>();
    }
    // The song and both sources are set after AddComponent has returned, so the manager cannot
    // rely on them while it is being added. Two sources are needed because the old song keeps
    // sounding on Outgoing while the new one plays on Source.
    static void AddMusic(Scene& s, const ClipRef& song) {
        GameObject& o = s.CreateObject("Music");
        AudioSource& source = o.AddComponent<AudioSource>();
        AudioSource& outgoing = o.AddComponent<AudioSource>();
        source.loop = outgoing.loop = true;
        MusicManager& music = o.AddComponent<MusicManager>();
        music.CurrentMusic = song;
        music.Source = &source;
        music.Outgoing = &outgoing;
    }
    static Toggles AddToggles(Scene& s) {
        GameObject& sound = s.CreateObject("SoundToggle");
        Toggle& soundWidget = sound.AddComponent<Toggle>();
        sound.AddComponent<SoundToggle>().Bind(soundWidget);
        GameObject& music = s.CreateObject("MusicToggle");
        Toggle& musicWidget = music.AddComponent<Toggle>();
        music.AddComponent<MusicToggle>().Bind(musicWidget);
        return {&soundWidget, &musicWidget};
    }

    // Gives the entered scene one short frame, so that expectations see it running and not merely
    // requested.
    void Enter(const std::string& scene) {
        engine.LoadScene(scene);
        engine.Step(0.02f);
    }
    // The cast is unchecked and holds as long as the engine's audio device is the recording one.
    RecordingAudioDevice& Recorder() { return static_cast<RecordingAudioDevice&>(engine.Audio()); }
    // "<action> <clip>" of each request since the last Clear, the clip left out where there is none.
    std::vector<std::string> Heard() {
        std::vector<std::string> heard;
        for (const auto& e : Recorder().Entries()) {
            // An entry with action "start" and clip "menuSong" becomes "start menuSong", while a
            // pause without a clip stays "pause".
            heard.push_back(e.clip.empty() ? e.action : e.action + " " + e.clip);
        }
        return heard;
    }
    int MusicManagers() const {
        int count = 0;
        for (const auto& o : engine.ActiveScene()->Objects()) {
            // An object marked for destruction can still be in the scene's list, so it is left
            // out; otherwise a surplus manager on its way out would be counted.
            count += o->GetComponent<MusicManager>() != nullptr && !o->IsBeingDestroyed();
        }
        return count;
    }

    Engine engine;
    const ClipRef menuSong = Clip("menuSong");
    const ClipRef boardSong = Clip("boardSong");
    const ClipRef coin = Clip("coin");
    const ClipRef boom = Clip("boom");
    Toggles toggles;
};

// Nothing is stored beforehand, so this pins the defaults: both switches on.
TEST_F(SoundSettingsTest, AFirstStartPlaysMusicAndEffectsAtTheEffectVolume) {
    ASSERT_TRUE(engine.StartScene("Menu"));
    AudioManager::Play(coin, {});
    ASSERT_THAT(Heard(), ElementsAre("start menuSong", "oneshot coin"));  // the toggle does not restart it
    // The last entry is the coin, as the list above has just shown. The expected volume is 0.925 x
    // 0.5 = 0.4625.
    EXPECT_FLOAT_EQ(Recorder().Entries().back().volume, 0.925f * 0.5f);
    EXPECT_TRUE(toggles.sound->IsOn());
    EXPECT_TRUE(toggles.music->IsOn());
    EXPECT_TRUE(MusicManager::instance->Source->IsPlaying());
}

// No frame is stepped between the two calls, so the second must not cut off or replace the first.
TEST_F(SoundSettingsTest, TwoEffectsInOneFrameBothPlay) {
    ASSERT_TRUE(engine.StartScene("Quiet"));
    AudioManager::Play(coin, {});
    AudioManager::Play(boom, {1, 2, 3});
    EXPECT_THAT(Heard(), ElementsAre("oneshot coin", "oneshot boom"));
}

TEST_F(SoundSettingsTest, SoundOffSilencesEffectsAndIsStored) {
    ASSERT_TRUE(engine.StartScene("Menu"));
    toggles.sound->Click();
    // Cleared after the click, so the start of the music and anything the click caused stay out of
    // the lists below.
    Recorder().Clear();
    AudioManager::Play(coin, {});
    EXPECT_THAT(Heard(), IsEmpty());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine.prefs.GetInt("SoundOn", -1), 0);
    Enter("Quiet");  // the next scene's manager reads the stored switch
    AudioManager::Play(coin, {});
    EXPECT_THAT(Heard(), IsEmpty());
    // Forgets the widgets of the first Menu scene, so the click below can only reach those of the
    // new one.
    toggles = {};
    Enter("Menu");
    // The new toggle came up off from the stored 0, so one click turns sound on. The count of 1 is
    // this last coin, as the two earlier ones left no entry.
    toggles.sound->Click();
    AudioManager::Play(coin, {});
    EXPECT_EQ(Recorder().Count("oneshot", "coin"), 1);
    EXPECT_EQ(engine.prefs.GetInt("SoundOn", -1), 1);
}

// The manager and the toggle read the same stored number differently: 2 is enough to play effects,
// yet the toggle shows off. Setting up the widget must not write its own state back over the 2.
TEST_F(SoundSettingsTest, AStoredSoundOnOfTwoPlaysEffectsButShowsTheToggleOff) {
    engine.prefs.SetInt("SoundOn", 2);
    ASSERT_TRUE(engine.StartScene("Menu"));
    AudioManager::Play(coin, {});
    EXPECT_EQ(Recorder().Count("oneshot", "coin"), 1);
    EXPECT_FALSE(toggles.sound->IsOn());
    EXPECT_EQ(engine.prefs.GetInt("SoundOn", -1), 2);  // showing it changed nothing
}

// Switching music on again records a "start", unlike UnPause, which records a "resume" and goes on
// from where the track was.
TEST_F(SoundSettingsTest, MusicOffPausesAndOnAgainRestartsFromTheBeginning) {
    ASSERT_TRUE(engine.StartScene("Menu"));
    Recorder().Clear();
    toggles.music->Click();
    EXPECT_EQ(engine.prefs.GetInt("MusicOn", -1), 0);
    toggles.music->Click();
    EXPECT_THAT(Heard(), ElementsAre("pause", "start menuSong"));
    EXPECT_EQ(engine.prefs.GetInt("MusicOn", -1), 1);
}

TEST_F(SoundSettingsTest, StoredMusicOffStartsNothingAndShowsTheToggleOff) {
    // Must be stored before the scene starts, since the music would otherwise already be playing.
    engine.prefs.SetInt("MusicOn", 0);
    ASSERT_TRUE(engine.StartScene("Menu"));
    EXPECT_EQ(Recorder().Count("start", ""), 0);
    EXPECT_FALSE(toggles.music->IsOn());
}

// The second Menu brings a music manager of its own with the same song, and neither a stop nor a
// start may come of it.
TEST_F(SoundSettingsTest, EnteringASceneWithTheSameSongPlaysItOnWithoutARestart) {
    ASSERT_TRUE(engine.StartScene("Menu"));
    engine.Step(0.5f);
    Recorder().Clear();
    Enter("Menu");  // its music toggle is on
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_EQ(MusicManager::instance->Song(), "menuSong");
}

TEST_F(SoundSettingsTest, TheKeptManagerCrossfadesIntoALaterScenesOwnSong) {
    ASSERT_TRUE(engine.StartScene("Menu"));
    MusicManager* first = MusicManager::instance.Get();
    ASSERT_NE(first, nullptr);
    Recorder().Clear();
    // Quiet builds no music manager, so the one found there must have been carried over from Menu.
    Enter("Quiet");
    EXPECT_EQ(MusicManager::instance.Get(), first);
    EXPECT_EQ(MusicManagers(), 1);
    EXPECT_THAT(Heard(), IsEmpty());  // the track ran on through the change
    // Board does build one, so a count of 1 shows that the newcomer gave way and handed its song
    // to the kept manager.
    Enter("Board");
    EXPECT_EQ(MusicManager::instance.Get(), first);
    EXPECT_EQ(MusicManagers(), 1);
    EXPECT_THAT(Heard(), ElementsAre("start boardSong"));  // the menu song fades out under it
    EXPECT_EQ(first->Song(), "boardSong");
    EXPECT_TRUE(first->Outgoing->IsPlaying());
    // One step as long as the whole crossfade completes it, and the outgoing source is stopped.
    // The recording was not cleared, so the earlier start is still listed.
    engine.Step(MusicManager::kCrossfadeSeconds);
    EXPECT_THAT(Heard(), ElementsAre("start boardSong", "stop"));
    EXPECT_FALSE(first->Outgoing->IsPlaying());
    Enter("Board");
    EXPECT_THAT(Heard(), ElementsAre("start boardSong", "stop"));
    EXPECT_EQ(first->Song(), "boardSong");
}

TEST_F(SoundSettingsTest, PauseAndUnPauseResumeTheTrack) {
    ASSERT_TRUE(engine.StartScene("Board"));
    MusicManager& music = *MusicManager::instance;
    Recorder().Clear();
    music.Pause();
    EXPECT_FALSE(music.Source->IsPlaying());
    music.UnPause();
    EXPECT_TRUE(music.Source->IsPlaying());
    music.UnPause();  // already playing: nothing more
    EXPECT_THAT(Heard(), ElementsAre("pause", "resume"));
}

TEST_F(SoundSettingsTest, StopSilencesTheEffectsThatArePlaying) {
    ASSERT_TRUE(engine.StartScene("Quiet"));
    AudioManager::Play(coin, {});
    // Read before Stop, because afterwards the last entry is the stop itself. Comparing the two
    // ids shows that the stop went to the source that played the coin.
    const uint64_t effects = Recorder().Entries().back().sourceId;
    AudioManager::instance->Stop();
    ASSERT_THAT(Heard(), ElementsAre("oneshot coin", "stop"));
    EXPECT_EQ(Recorder().Entries().back().sourceId, effects);
}
