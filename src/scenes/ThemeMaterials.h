#pragma once

#include "platform/Material.h"

#include <string>
#include <vector>

// The material sets of one board theme: filled ground, gap walls and floor.
struct ThemeMaterials {
    std::vector<MaterialRef> up;
    std::vector<MaterialRef> gaps;
    std::vector<MaterialRef> down;

    // The board theme's colours; a scene that is not a board gets the meadow's.
    static ThemeMaterials ForScene(const std::string& sceneName);
};
