#include "presentation/AudioManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void AudioManager::OnBegin() {
    SoundOn = GetEngine().prefs.GetInt("SoundOn", 1);
    Audio = Object().GetComponent<AudioSource>();
    instance = this;
}

void AudioManager::PlaySound(const ClipRef& clp, const Vec3&) {
    if (SoundOn != 0 && Audio) {
        Audio->PlayOneShot(clp, masterVolume * sfxVolume);
    }
}

void AudioManager::Stop() {
    if (Audio) {
        Audio->Stop();
    }
}

void AudioManager::CheckBoxValueChange(bool value) {
    SoundOn = value ? 1 : 0;
    GetEngine().prefs.SetInt("SoundOn", SoundOn);
}
