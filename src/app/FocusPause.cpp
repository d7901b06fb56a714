#include "app/FocusPause.h"

#include "board/BaseMap.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/SceneFader.h"
#include "ui/UiFocus.h"

namespace {
// The board's pause button while the game is in play: no panel up, the logic running, no scene change
// under way; otherwise null.
Button* PauseInPlay(const Scene& scene) {
    const GameObject* panels = scene.Find("UiFocus");
    const UiFocus* focus = panels ? panels->GetComponent<UiFocus>() : nullptr;
    if (!focus || focus->OpenPanel() || BaseMap::StopLogic || SceneFader::isFading) {
        return nullptr;
    }
    Button* pause = focus->pauseButton.Get();
    return pause && pause->Object().IsActive() ? pause : nullptr;
}
}  // namespace

void FocusPause::FocusLost(const Engine& engine) {
    if (const Scene* scene = engine.ActiveScene()) {
        if (Button* pause = PauseInPlay(*scene)) {
            pause->Click();
        }
    }
}
