#pragma once

class Engine;

// Registers every scene of the game with the engine.
class GameScenes {
public:
    static void RegisterAll(Engine& engine);
    // Puts every game-wide static back to its initial value, as at program start.
    static void ResetStatics();
};
