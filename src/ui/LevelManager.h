#pragma once

#include "platform/Component.h"

#include <string>

// Drives level select and owns the game-wide progress.
class LevelManager : public Component {
public:
    static inline int CurrentLevel = 0;
    static inline const int MaxLevels = 90;
    static inline int LevelReached = 1;

    // The board scene that level select opens for a level: its theme follows the number mod 3.
    static std::string SceneForLevel(int level) {
        switch (((level % 3) + 3) % 3) {
        case 2: return "MainGameWinter";
        case 1: return "MainGameDessert";
        default: return "MainGame";
        }
    }

    static void ResetStatics() {
        CurrentLevel = 0;
        LevelReached = 1;
    }
};
