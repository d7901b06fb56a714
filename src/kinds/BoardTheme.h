#pragma once

#include <array>
#include <string_view>

#include "platform/Color.h"

// The ground's surface pattern, drawn by the renderer's ground shader.
enum class GroundPattern { Grass, Sand, Snow };

// One board theme as every part of the game sees it: the two scenes that play it, the editor's, the
// levels that play on it, its ground, wall and floor colours, its song and its sky.
struct BoardTheme {
    static constexpr int kThemeCount = 3;  // a level plays on the theme of its number mod this

    std::string_view scene;
    std::string_view secondScene;  // the copy a won level moves to, so the next level loads afresh
    std::string_view editorScene;  // the level editor on a board of this theme
    int levelRemainder = 0;
    std::array<Color, 3> ground;
    std::array<Color, 3> gaps;
    std::array<Color, 2> floor;
    GroundPattern pattern = GroundPattern::Grass;
    std::string_view song;  // the name of its track
    Color skyTop;
    Color skyHorizon;

    constexpr bool Plays(std::string_view sceneName) const {
        return sceneName == scene || sceneName == secondScene;
    }
};
