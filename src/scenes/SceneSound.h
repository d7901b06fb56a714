#pragma once

#include "presentation/AudioManager.h"

class BaseMap;
class Player;
class Scene;

// The sounds of a scene: the clips of the board and the cutter, and the music manager with its track.
class SceneSound {
public:
    // Every bus plays at full level; the bank sets how loud each clip is against the others.
    static constexpr float kEffectsBus = 1 / AudioManager::kEffectVolume;
    static constexpr float kLoopLevel = 1;
    static constexpr float kMusicLevel = 1;

    // The effect manager on the effects bus: its source lifts the effects' fixed volume to full level.
    static void AddEffects(Scene& scene);
    // The music manager with a looping source and the scene's track (a theme's song on a board,
    // the menu song elsewhere). Only the first one of a run stays; later ones hand over their track.
    static void AddMusic(Scene& scene);
    // The board's and the cutter's clips, the cutter's looping sources, and the music.
    static void AddToBoard(Scene& scene, Player& player, BaseMap& map);
};
