/*
 * Flips the panel's visibility and puts time back to normal speed when it hides.
 */
#include "ui/GameCmpPanel.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

void GameCmpPanel::Toggle() {
    GameObject* root = ui.Get();
    if (!root) {
        return;
    }
    root->SetActive(!root->IsActiveSelf());
    if (!root->IsActiveSelf()) {
        Time::timeScale = 1;
    }
}
