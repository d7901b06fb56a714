/*
 * Runs the level-select screen and keeps the progress that decides which levels are open. OnBegin
 * reads the stored progress, builds one button per level and hands the grid the level to focus; a
 * press then comes back through LoadLevel, which either refuses it or fades to the board's scene.
 * Tick turns an earned ad reward into one more open level and checks at intervals whether another
 * video is ready. The static methods work on the shared progress and the preferences alone,
 * without an instance of this component.
 */
#include "ui/LevelManager.h"

#include <algorithm>

#include "board/BaseMap.h"
#include "kinds/ThemeKinds.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "services/AdmobManager.h"
#include "services/LocalizationReader.h"
#include "ui/LevelButton.h"
#include "ui/LevelGrid.h"
#include "ui/LevelRecords.h"
#include "ui/SceneFader.h"

void LevelManager::OnBegin() {
    Time::targetFrameRate = kTargetFrameRate;
    attempt = 0;
    intTime = kRewardCheckSeconds;  // the first check runs on the first frame
    LevelReached = StoredLevelReached(GetEngine().prefs);
    // The listener holds a Ref rather than a bare pointer and tests it before use. OnRemove takes
    // the listener away again by the number kept here.
    languageListener = LocalizationReader::Shared().AddListener([self = Ref<LevelManager>(this)] {
        if (self) {
            self->ShowRewardStatus();
        }
    });
    if (!LevButton) {
        return;
    }
    BuildButtons();
    if (LevelGrid* grid = Parent ? Parent->GetComponent<LevelGrid>() : nullptr) {
        // Levels count from 1 and the grid's indexes from 0. The grid has usually not gathered its
        // tiles yet, so it keeps the index and scrolls there on its first frame.
        grid->FocusOn(LevelToFocus() - 1);
    }
    Prefs& prefs = GetEngine().prefs;
    // With nothing stored the count starts from 2, so the first run writes 3. This is reached only
    // when a button template is set.
    prefs.SetInt("NumRuns", prefs.GetInt("NumRuns", 2) + 1);
}

void LevelManager::BuildButtons() {
    for (int n = 1; n <= MaxLevels; ++n) {
        GameObject& object = GetScene().Instantiate(LevButton, {});
        LevelButton* button = object.GetComponent<LevelButton>();
        if (!button) {
            Log::Error("level button template \"" + LevButton->name + "\" has no LevelButton");
            GetScene().Destroy(object);
            // Every button comes from the same template, so the rest would fail alike; stopping
            // here logs the error once instead of once per level.
            return;
        }
        object.name = "Level" + std::to_string(n);
        if (Text* label = button->LevelText.Get()) {
            label->text = std::to_string(n);
        }
        button->LevelNum = n;
        if (Button* press = object.GetComponent<Button>()) {
            // The level number is captured by value, so each button keeps its own n after the loop
            // has moved on.
            press->onClick.push_back([self = Ref<LevelManager>(this), n] {
                if (self) {
                    self->LoadLevel(n);
                }
            });
        }
        object.SetParent(Parent.Get());
        object.tag = "LevBtnTag";
        object.transform.scale = {1, 1, 1};
        button->SetLocked(false);
        // With LevelReached at 5, levels 1 to 5 are open and 6 onwards are locked.
        button->SetLocked(n > LevelReached);
    }
}

// Back from a won level the one it opened, back from a lost one that one again; the first at the start.
int LevelManager::LevelToFocus() const {
    if (CurrentLevel < 1) {
        return 1;
    }
    // A level counts as won when it has any record, from an earlier play too. With 8 levels open,
    // a won 7 gives 8, while a 7 without a record gives 7; a won 8 stays at 8, as nothing beyond
    // it is open.
    const bool won = LevelRecords::Current().All().contains(CurrentLevel);
    return won && CurrentLevel < LevelReached ? CurrentLevel + 1 : std::min(*CurrentLevel, *LevelReached);
}

// A second tile pressed during the fade to a board would put its level in the first one's theme.
void LevelManager::LoadLevel(int value) {
    if (SceneFader::isFading) {
        return;
    }
    // The store is read again before the test, so the decision rests on the saved progress and not
    // on an older copy in memory.
    LevelReached = StoredLevelReached(GetEngine().prefs);
    if (value > LevelReached) {
        RefuseLocked(value);
        return;
    }
    CurrentLevel = value;
    BaseMap::StopLogic = false;
    if (SceneFader* fader = sceneFader.Get()) {
        fader->FadeAndChangeScene(SceneForLevel(value));
    }
    LogEvent("level_start");
}

void LevelManager::RefuseLocked(int level) const {
    // Relies on the object names given in BuildButtons; if no such object is found, the press has
    // no effect.
    const GameObject* object = GetScene().Find("Level" + std::to_string(level));
    if (LevelButton* button = object ? object->GetComponent<LevelButton>() : nullptr) {
        button->Refuse();
    }
}

void LevelManager::Tick() {
    // The reward is taken before the unlock button is updated, so opening the last level hides the
    // button in the same frame.
    TakeReward();
    const AdmobManager* ads = AdmobManager::Find(GetScene());
    ShowUnlockButton(!ads || !ads->gameStarted);
    intTime += Time::deltaTime;
    if (intTime > kRewardCheckSeconds) {
        CheckReward();
        intTime = 0;
    }
}

void LevelManager::TakeReward() {
    AdmobManager* ads = AdmobManager::Find(GetScene());
    if (!ads || !ads->IsAdmobRewardEarned) {
        return;
    }
    if (LevelReached < MaxLevels) {
        // LevelReached is raised before the call, so UnlockLevel only unlocks the tile here. The
        // store is written separately and is up to date even if no tile is found.
        ++LevelReached;
        UnlockLevel(GetScene(), GetEngine().prefs, LevelReached);
        GetEngine().prefs.SetInt("LevelReached", LevelReached);
    }
    // Clearing the flag makes one reward open one level; without it every further frame would open
    // another. It is cleared with all levels open too, where the reward changes nothing.
    ads->IsAdmobRewardEarned = false;
}

void LevelManager::OnRemove() {
    LocalizationReader::Shared().RemoveListener(languageListener);
}

void LevelManager::CheckReward() {
    AdmobManager* ads = AdmobManager::Find(GetScene());
    const bool ready = ads && ads->IsPossibleShowReward();
    // Counts the failed checks in a row: after three of them the status shows attempt 3, and a
    // ready video sets it back to 0.
    attempt = ready ? 0 : attempt + 1;
    ShowRewardStatus();
    ShowUnlockButton(ready || !(ads && ads->ServesRewardedAds()));  // a note that no video is there stays put
    if (ready) {
        return;
    }
    if (ads) {
        ads->RequestAndLoadRewardedAd();
    }
}

void LevelManager::ShowRewardStatus() const {
    Text* status = intText.Get();
    if (!status) {
        return;
    }
    status->text = attempt == 0 ? LocalizationReader::Translate("RewardReady", "Reward READY!")
                                : LocalizationReader::Compose("RewardAttempt", "Try load reward: attempt {0}",
                                                              std::to_string(attempt));
}

void LevelManager::ShowUnlockButton(bool shown) const {
    GameObject* button = UnlockButton.Get();
    if (!button) {
        return;
    }
    button->SetActive(shown && LevelReached < MaxLevels);
    const AdmobManager* ads = AdmobManager::Find(GetScene());
    const bool offered = ads && ads->ServesRewardedAds();
    if (Button* press = button->GetComponent<Button>()) {
        press->interactable = offered;
    }
    ShowUnlockCaption(offered ? kUnlockCaption : kNoVideoCaption);
}

void LevelManager::ShowUnlockCaption(const Caption& caption) const {
    Text* label = unlockCaption.Get();
    // This runs every frame through Tick, so the text is looked up again only when the caption
    // changes.
    if (!label || label->localizationKey == caption.key) {
        return;
    }
    label->localizationKey = caption.key;
    label->text = LocalizationReader::Translate(caption.key, caption.english);
}

void LevelManager::QuitApp() const {
    if (AppServices* app = GetEngine().GetApp()) {
        app->Quit();
    }
}

void LevelManager::ShowScores() const {
    if (GamesServices* games = GetEngine().GetGamesServices()) {
        games->ShowLeaderboard();
    }
}

void LevelManager::LogEvent(const std::string& Event) const {
    Analytics::Send(GetEngine().GetAnalytics(), Event);
}

std::string LevelManager::SceneForLevel(int level) {
    return std::string(ThemeKinds::ForLevel(level).scene);
}

// Compared with the stored progress, not the in-memory copy: a board started without level select
// leaves that copy at 1, and progress must never fall.
void LevelManager::Next(Prefs& prefs) {
    if (CurrentLevel < MaxLevels) {
        ++CurrentLevel;
    }
    if (CurrentLevel > prefs.GetInt("LevelReached", 1)) {
        prefs.SetInt("LevelReached", CurrentLevel);
    }
}

// A stored 0 is taken as 1 and a stored 120 as 90. Only the returned value is corrected; the
// preference itself is left as it is.
int LevelManager::StoredLevelReached(const Prefs& prefs) {
    const int stored = prefs.GetInt("LevelReached", 1);
    const int reached = std::clamp(stored, 1, MaxLevels);
    if (reached != stored) {
        Log::Warning("preference \"LevelReached\" is " + std::to_string(stored) + ", outside 1 to " +
                     std::to_string(MaxLevels) + "; taken as " + std::to_string(reached));
    }
    return reached;
}

void LevelManager::SaveLevels(Prefs& prefs) {
    const int stored = prefs.GetInt("LevelReached", 1);
    // Winning level 7 with 5 stored writes 8, while winning level 3 writes nothing. At level 90
    // the result stays 90, and CurrentLevel 0, before any level is chosen, never writes.
    const int opened = std::min(CurrentLevel + 1, MaxLevels);
    if (CurrentLevel >= 1 && opened > stored) {
        prefs.SetInt("LevelReached", opened);
    }
}

// Works through the tagged tiles of the scene: if none carries this number, neither LevelReached
// nor the store changes.
void LevelManager::UnlockLevel(Scene& scene, Prefs& prefs, int Num) {
    for (GameObject* object : scene.FindAllWithTag("LevBtnTag")) {
        LevelButton* button = object->GetComponent<LevelButton>();
        if (!button || button->LevelNum != Num) {
            continue;
        }
        button->SetLocked(false);
        if (LevelReached < Num) {
            LevelReached = Num;
            prefs.SetInt("LevelReached", Num);
        }
        return;
    }
}
