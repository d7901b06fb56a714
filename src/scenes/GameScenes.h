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
};
