/*
 * Binds a menu toggle to the music switch, from the stored preference at start and from change
 * events afterwards.
 */
#include "presentation/MusicToggle.h"

#include "platform/Engine.h"
#include "presentation/MusicManager.h"

void MusicToggle::Bind(Toggle& toggle) {
    instance = &toggle;
    toggle.onValueChanged.push_back([self = Ref<MusicToggle>(this)](bool) {
        if (self) {
            self->ValueChanged();
        }
    });
}

void MusicToggle::OnBegin() {
    if (Toggle* toggle = instance.Get()) {
        // Set silently, then report once by hand; ValueChanged thus runs even if the toggle
        // already showed this state.
        toggle->SetIsOnWithoutNotify(GetEngine().prefs.GetInt("MusicOn", 1) == 1);
        ValueChanged();
    }
}

void MusicToggle::ValueChanged() const {
    const Toggle* toggle = instance.Get();
    MusicManager* music = MusicManager::instance.Get();
    if (toggle && music) {
        music->CheckBoxValueChange(toggle->IsOn());
    }
}
