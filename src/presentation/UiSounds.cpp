/*
 * Chooses a cue from the shared sound bank by the pressed control's components and passes it to
 * the audio manager.
 */
#include "presentation/UiSounds.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Toggle.h"
#include "presentation/AudioManager.h"
#include "presentation/SoundBank.h"

void UiSounds::Pressed(const GameObject& control) {
    if (const auto* button = control.GetComponent<Button>()) {
        // A button that is not interactable stays silent, even if it also carries a Toggle.
        if (button->interactable) {
            AudioManager::Cue(SoundBank::Shared().uiPress);
        }
    } else if (control.GetComponent<Toggle>()) {
        AudioManager::Cue(SoundBank::Shared().uiSwitch);
    }
}

void UiSounds::PanelOpened() {
    AudioManager::Cue(SoundBank::Shared().uiPanel);
}
