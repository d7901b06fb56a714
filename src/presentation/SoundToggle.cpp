/*
 * Keeps a menu toggle, the stored "SoundOn" preference and AudioManager::SoundOn in step: the
 * stored value, on by default, sets the widget at the start, and a change of the widget is then
 * written to the other two.
 */
#include "presentation/SoundToggle.h"

#include "platform/Engine.h"
#include "presentation/AudioManager.h"

void SoundToggle::Bind(Toggle& toggle) {
    instance = &toggle;
    toggle.onValueChanged.push_back([self = Ref<SoundToggle>(this)](bool) {
        if (self) {
            self->ValueChanged();
        }
    });
}

void SoundToggle::OnBegin() {
    if (Toggle* toggle = instance.Get()) {
        // Only a stored 1 shows as on, though any non-zero value plays effects.
        toggle->SetIsOnWithoutNotify(GetEngine().prefs.GetInt("SoundOn", 1) == 1);
    }
}

void SoundToggle::ValueChanged() {
    if (const Toggle* toggle = instance.Get()) {
        AudioManager::SoundOn = toggle->IsOn() ? 1 : 0;
        GetEngine().prefs.SetInt("SoundOn", AudioManager::SoundOn);
    }
}
