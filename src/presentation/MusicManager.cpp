/*
 * Keeps one music player alive across scenes and fades between songs with two sources. OnCreate
 * claims instance for the first manager; OnBegin of a later copy passes its song to that one and
 * destroys itself. ChangeSong swaps the two sources and resets crossfade, Tick moves their levels
 * in opposite directions, and EndCrossfade settles on Source alone. CurrentMusic is remembered
 * even while music is off, so Play can start it later.
 */
#include "presentation/MusicManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "presentation/VolumePref.h"

#include <algorithm>
#include <utility>

void MusicManager::OnCreate() {
    if (MusicManager* kept = instance.Get(); kept && kept != this) {
        return;  // hands its song over at its start, when the scene has set it
    }
    instance = this;
    GetEngine().KeepAcrossLoads(Object());
}

void MusicManager::OnBegin() {
    if (MusicManager* kept = instance.Get(); kept != this) {
        if (kept) {
            kept->ChangeSong(CurrentMusic);
        }
        GetScene().Destroy(Object());
        return;
    }
    MusicOn = GetEngine().prefs.GetInt("MusicOn", 1);
    if (const AudioSource* source = Source.Get()) {
        // Read the authored level before SetMusicVolume replaces the source's volume with the
        // scaled one.
        songVolume = source->volume;
    }
    SetMusicVolume(VolumePref::Read(GetEngine().prefs, VolumePref::kMusic));
    Play();
}

// In real time, so a paused game still crossfades.
void MusicManager::Tick() {
    AudioSource* source = Source.Get();
    AudioSource* outgoing = Outgoing.Get();
    if (crossfade >= 1 || !source || !outgoing) {
        return;
    }
    // A frame of 0.2 seconds advances the fade by 0.25, giving the new song a quarter of the level
    // and the old one three quarters.
    crossfade = std::min(1.0f, crossfade + Time::unscaledDeltaTime / kCrossfadeSeconds);
    source->SetVolume(Level() * crossfade);
    outgoing->SetVolume(Level() * (1 - crossfade));
    if (crossfade >= 1) {
        EndCrossfade();
    }
}

void MusicManager::Play() {
    AudioSource* source = Source.Get();
    // Matching the clip as well as the playing state lets a different song replace the one
    // running, while the same song is not restarted.
    if (MusicOn == 0 || !source || (source->IsPlaying() && source->clip == CurrentMusic)) {
        return;
    }
    source->clip = CurrentMusic;
    source->Play();
}

void MusicManager::ChangeSong(const ClipRef& song) {
    if (!song || song == CurrentMusic) {
        return;
    }
    CurrentMusic = song;
    AudioSource* playing = Source.Get();
    AudioSource* idle = Outgoing.Get();
    // Without two sources and a song sounding there is nothing to fade from, so Play starts the
    // song directly, or does nothing while music is off.
    if (MusicOn == 0 || !playing || !idle || !playing->IsPlaying()) {
        Play();
        return;
    }
    // Finish any earlier fade before the swap: this stops the old Outgoing, which is the source
    // about to carry the new song. After the swap, idle is Source.
    EndCrossfade();
    std::swap(Source, Outgoing);
    crossfade = 0;
    idle->clip = song;
    idle->volume = 0;
    idle->Play();
}

void MusicManager::EndCrossfade() {
    // Also runs when no fade is under way, as SetMusicVolume and Pause rely on: it then just
    // applies the current level to Source.
    crossfade = 1;
    if (AudioSource* outgoing = Outgoing.Get()) {
        outgoing->Stop();
        outgoing->volume = Level();
    }
    if (AudioSource* source = Source.Get()) {
        source->SetVolume(Level());
    }
}

void MusicManager::SetMusicVolume(float level) {
    volume = level;
    if (crossfade >= 1) {
        EndCrossfade();  // a crossfade under way takes the level up as it goes
    }
}

void MusicManager::Pause() {
    // Stops the outgoing song first, so UnPause has only Source to resume.
    EndCrossfade();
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
