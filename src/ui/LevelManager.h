#pragma once

#include "platform/Component.h"

#include <string>

class Prefs;
class Scene;

// Drives level select and owns the game-wide progress.
class LevelManager : public Component {
public:
    static inline int32_t CurrentLevel = 0;
    static inline const int32_t MaxLevels = 90;
    static inline int32_t LevelReached = 1;

    // The board scene that level select opens for a level: its theme follows the number mod 3.
    static std::string SceneForLevel(int level);
    static void Next(Prefs& prefs);
    static void SaveLevels(Prefs& prefs);
    static void UnlockLevel(Scene& scene, Prefs& prefs, int Num);
    static bool IsGameCompleted() { return CurrentLevel == MaxLevels; }

    static void ResetStatics() {
        CurrentLevel = 0;
        LevelReached = 1;
    }
};
