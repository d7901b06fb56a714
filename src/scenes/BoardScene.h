#pragma once

#include <string>
#include <vector>

class Scene;

// Builds the objects of a board scene: the board, the cutter, the camera and the HUD, with their values.
class BoardScene {
public:
    // Every board theme's scene, then their second copies.
    static const std::vector<std::string>& Names();
    static void Build(Scene& scene);
};
