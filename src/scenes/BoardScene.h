#pragma once

#include <string>
#include <vector>

class Scene;

// Builds the objects of a board scene: the board, the cutter, the camera and the HUD, with their values.
class BoardScene {
public:
    // "MainGame", "MainGameDessert", "MainGameWinter" and their second copies ending in "1".
    static const std::vector<std::string>& Names();
    static void Build(Scene& scene);
};
