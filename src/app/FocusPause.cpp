#include "app/FocusPause.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

const GameObject* FocusPause::Press(const Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    const GameObject* object = scene ? scene->Find("PauseButton") : nullptr;
    Button* pause = object && object->IsActive() ? object->GetComponent<Button>() : nullptr;
    if (!pause) {
        return nullptr;
    }
    pause->Click();  // does nothing while a panel already holds the game
    return object;
}
