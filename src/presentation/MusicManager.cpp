#include "presentation/MusicManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

void MusicManager::OnCreate() {
    if (MusicManager* kept = instance.Get(); kept && kept != this) {
        GetScene().Destroy(Object());
        return;
    }
    instance = this;
    GetEngine().KeepAcrossLoads(Object());
}

void MusicManager::OnBegin() {
    if (instance.Get() != this) {
        return;  // a copy on its way out
    }
    MusicOn = GetEngine().prefs.GetInt("MusicOn", 1);
    Play();
}

void MusicManager::Play() {
    AudioSource* source = Source.Get();
    if (MusicOn == 0 || !source) {
        return;
    }
    source->clip = CurrentMusic;
    source->Play();
}

void MusicManager::Pause() {
    if (AudioSource* source = Source.Get()) {
        source->Pause();
    }
}

void MusicManager::UnPause() {
    if (AudioSource* source = Source.Get()) {
        source->UnPause();
    }
}

void MusicManager::CheckBoxValueChange(bool value) {
    MusicOn = value ? 1 : 0;
    GetEngine().prefs.SetInt("MusicOn", MusicOn);
    if (value) {
        Play();
    } else {
        Pause();
    }
}

std::string MusicManager::Song() const {
    const AudioSource* source = Source.Get();
    return source && source->IsPlaying() && source->clip ? source->clip->name : std::string();
}
