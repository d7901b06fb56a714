#pragma once

class BaseMap;
class Player;
class Scene;

// The sounds of a scene: the clips of the board and the cutter, and the music manager with its track.
class SceneSound {
public:
    // The music manager with a looping source and the scene's track (a theme's song on a board,
    // the menu song elsewhere). Only the first one of a run stays; later ones hand over their track.
    static void AddMusic(Scene& scene);
    // The board's and the cutter's clips, the cutter's looping sources, and the music.
    static void AddToBoard(Scene& scene, Player& player, BaseMap& map);
};
