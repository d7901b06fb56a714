/*
 * Loads the stored volume into the slider at the start; each later change is written to the
 * preferences first, then passed to the bus's manager if there is one.
 */
#include "presentation/VolumeSlider.h"

#include "platform/Engine.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicManager.h"
#include "presentation/VolumePref.h"

void VolumeSlider::Bind(Slider& slider, Bus of) {
    instance = &slider;
    bus = of;
    // The callback stays in the slider's list, so it holds a Ref and does nothing once this
    // component is gone.
    slider.onValueChanged.push_back([self = Ref<VolumeSlider>(this)](float volume) {
        if (self) {
            self->ValueChanged(volume);
        }
    });
}

void VolumeSlider::OnBegin() {
    if (Slider* slider = instance.Get()) {
        // Set without notifying, so that loading does not run ValueChanged and write the
        // preference back.
        slider->SetValueWithoutNotify(VolumePref::Read(GetEngine().prefs, Key()));
    }
}

void VolumeSlider::ValueChanged(float volume) {
    VolumePref::Write(GetEngine().prefs, Key(), volume);
    if (bus == Bus::Music) {
        if (MusicManager* music = MusicManager::instance.Get()) {
            music->SetMusicVolume(volume);
        }
    } else if (AudioManager* effects = AudioManager::instance.Get()) {
        effects->SetEffectsVolume(volume);
    }
}

const char* VolumeSlider::Key() const {
    return bus == Bus::Music ? VolumePref::kMusic : VolumePref::kEffects;
}
