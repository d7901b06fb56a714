/*
 * Gives a scene its audio objects and hands the board's objects their clips out of the shared
 * `SoundBank`. `AddToBoard` looks the effects manager up by its object name, so `AddEffects` has
 * to come first for the cutter's loops to be listed there. It ends by calling `AddMusic` itself,
 * so a board needs no separate call for its track.
 */
#include "scenes/SceneSound.h"

#include <array>

#include "board/BaseMap.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "player/Player.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundBank.h"

void SceneSound::AddEffects(Scene& scene) {
    GameObject& o = scene.CreateObject("AudioManager");
    o.AddComponent<AudioSource>().volume = kEffectsBus;
    o.AddComponent<AudioManager>();
}

void SceneSound::AddMusic(Scene& scene) {
    GameObject& o = scene.CreateObject("MusicManager");
    std::array<AudioSource*, 2> sources{};
    // The loop variable refers to the array's slot, so each new source is kept: the first becomes
    // `Source`, the second `Outgoing`.
    for (AudioSource*& source : sources) {
        source = &o.AddComponent<AudioSource>();
        source->loop = true;
        source->volume = kMusicLevel;
    }
    MusicManager& music = o.AddComponent<MusicManager>();
    music.CurrentMusic = SoundBank::Shared().MusicForScene(scene.Name());
    music.Source = sources[0];
    music.Outgoing = sources[1];
}

void SceneSound::AddToBoard(Scene& scene, Player& player, BaseMap& map) {
    const SoundBank& sounds = SoundBank::Shared();
    player.timeClip = sounds.tick;
    player.rotorClip = sounds.rotor;
    player.wayDestrClip = sounds.trailDestroyed;
    player.playerExplClip = sounds.explosion;
    player.playerCollisionClip = sounds.playerCollision;
    player.LevCmpClip = sounds.levelComplete;
    player.FwExpl = sounds.fireworks;
    // With no effects manager in the scene the loops still get their level and are just not
    // listed.
    GameObject* effects = scene.Find("AudioManager");
    AudioManager* manager = effects ? effects->GetComponent<AudioManager>() : nullptr;
    for (const Ref<AudioSource>& loop : {player.AudioSrc, player.TimeAudioSrc}) {
        if (AudioSource* source = loop.Get()) {
            source->volume = kLoopLevel;
            if (manager) {
                manager->loops.push_back(source);
            }
        }
    }
    map.fillClip = sounds.groundFill;
    map.gameOverClip = sounds.gameOver;
    AddMusic(scene);
}
