#include "ui/LevelManager.h"

#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "ui/LevelButton.h"

std::string LevelManager::SceneForLevel(int level) {
    switch (((level % 3) + 3) % 3) {
    case 2: return "MainGameWinter";
    case 1: return "MainGameDessert";
    default: return "MainGame";
    }
}

void LevelManager::Next(Prefs& prefs) {
    if (CurrentLevel < MaxLevels) {
        ++CurrentLevel;
    }
    if (CurrentLevel >= LevelReached) {
        prefs.SetInt("LevelReached", CurrentLevel);
    }
}

void LevelManager::SaveLevels(Prefs& prefs) {
    if (CurrentLevel + 1 < MaxLevels && CurrentLevel > LevelReached) {
        prefs.SetInt("LevelReached", CurrentLevel + 1);
    }
}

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
