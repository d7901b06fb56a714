#pragma once

#include "platform/Material.h"

#include <string>
#include <vector>

// The material sets of one board theme: filled ground, gap walls and floor.
struct ThemeMaterials {
    std::vector<MaterialRef> up;
    std::vector<MaterialRef> gaps;
    std::vector<MaterialRef> down;

    // "MainGame" (meadow), "MainGameDessert" (sand) or "MainGameWinter" (snow); the second copies share them.
    static ThemeMaterials ForScene(const std::string& sceneName);
};
