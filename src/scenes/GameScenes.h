#pragma once

#include <string>

class Engine;

// Registers every scene of the game with the engine.
class GameScenes {
public:
    static void RegisterAll(Engine& engine);
    // Where a run begins: the board of a level asked for on the command line (level > 0), else level
    // select, as a player's game does.
    static std::string FirstScene(int level);
    // Puts every game-wide static back to its initial value, as at program start.
    static void ResetStatics();
    // The same, but for the localisation sheets, which every game of the process shares. A static
    // added here belongs in GameStatics as well.
    static void ResetPlayState();
};
