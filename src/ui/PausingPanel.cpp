/*
 * Flips a panel's own active flag, then sets the time scale from the result.
 */
#include "ui/PausingPanel.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

void PausingPanel::Toggle(GameObject* root) {
    if (!root) {
        return;
    }
    root->SetActive(!root->IsActiveSelf());
    Time::timeScale = root->IsActiveSelf() ? 0.0f : 1.0f;
}
