#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/PlayState.h"
#include "platform/Template.h"
#include "platform/Text.h"

class LevelButton;
class Prefs;
class Scene;
class SceneFader;

// Drives level select and owns the game-wide progress.
class LevelManager : public Component {
    struct PlayPart {
        int32_t CurrentLevel = 0;
        int32_t LevelReached = 1;
    };

public:
    static inline PlayField<&PlayPart::CurrentLevel> CurrentLevel;
    static inline const int32_t MaxLevels = 90;
    static inline PlayField<&PlayPart::LevelReached> LevelReached;

    static constexpr int kTargetFrameRate = 30;
    static constexpr float kRewardCheckSeconds = 2.0f;

    struct Caption {
        const char* key;
        const char* english;
    };
    // The unlock button's caption, and what it says instead when no video can be had.
    static constexpr Caption kUnlockCaption{"UnlockByAdButton", "Watch a video to open a level"};
    static constexpr Caption kNoVideoCaption{"NoVideoAvailable", "No video available right now"};

    // Scene values. The template's object must hold a LevelButton; each made button is named "Level" + n.
    Template LevButton;
    ObjectRef Parent;
    Ref<SceneFader> sceneFader;
    Ref<Text> intText;
    ObjectRef UnlockButton;
    Ref<Text> unlockCaption;  // our own: the unlock button's caption

    float intTime = 0;
    int32_t attempt = 0;

    void OnBegin() override;
    void Tick() override;
    void OnRemove() override;
    void LoadLevel(int value);
    void QuitApp() const;
    void ShowScores() const;
    void LogEvent(const std::string& Event) const;

    // The board scene that level select opens for a level: its theme follows the number mod 3.
    static std::string SceneForLevel(int level);
    static void Next(Prefs& prefs);
    // Completing the current level opens the one after it in the store, whatever the player does next.
    static void SaveLevels(Prefs& prefs);
    static void UnlockLevel(Scene& scene, Prefs& prefs, int Num);
    static bool IsGameCompleted() { return CurrentLevel == MaxLevels; }
    // The stored "LevelReached" within 1 to MaxLevels; a value outside is logged and taken as the nearest
    // one, so a broken store neither locks every level nor opens levels that do not exist.
    static int StoredLevelReached(const Prefs& prefs);

private:
    void BuildButtons();
    int LevelToFocus() const;
    // A press on a locked level is answered by its tile.
    void RefuseLocked(int level) const;
    void TakeReward();
    void CheckReward();
    // Hidden once every level is open; where no video can be had, it says so instead of offering one.
    void ShowUnlockButton(bool shown) const;
    void ShowUnlockCaption(const Caption& caption) const;
    // The reward status line in the current language, from the last check.
    void ShowRewardStatus() const;

    int languageListener = 0;
};
