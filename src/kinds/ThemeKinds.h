#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "kinds/BoardTheme.h"

enum class ThemeKind { Meadow, Desert, Winter };

// Every board theme, described once: the board scenes, level select's choice of scene and its thumbnails,
// the music and the renderer's ground and sky all read it.
struct ThemeKinds {
    static constexpr std::array<BoardTheme, BoardTheme::kThemeCount> kTable{{
        {"MainGame",
         "MainGame1",
         "LevelEditor",
         0,
         {{{0.36f, 0.62f, 0.28f}, {0.30f, 0.56f, 0.32f}, {0.44f, 0.66f, 0.26f}}},
         {{{0.45f, 0.33f, 0.22f}, {0.40f, 0.30f, 0.24f}, {0.50f, 0.38f, 0.24f}}},
         {{{0.18f, 0.30f, 0.45f}, {0.16f, 0.26f, 0.40f}}},
         GroundPattern::Grass,
         "musicMeadow",
         {0.30f, 0.52f, 0.80f},
         {0.76f, 0.86f, 0.93f}},
        {"MainGameDessert",
         "MainGameDessert1",
         "LevelEditorDesert",
         1,
         {{{0.86f, 0.74f, 0.48f}, {0.80f, 0.66f, 0.42f}, {0.90f, 0.78f, 0.56f}}},
         {{{0.62f, 0.42f, 0.26f}, {0.56f, 0.38f, 0.24f}, {0.66f, 0.46f, 0.30f}}},
         {{{0.35f, 0.22f, 0.16f}, {0.30f, 0.20f, 0.15f}}},
         GroundPattern::Sand,
         "musicDesert",
         {0.36f, 0.56f, 0.80f},
         {0.93f, 0.82f, 0.66f}},
        {"MainGameWinter",
         "MainGameWinter1",
         "LevelEditorWinter",
         2,
         {{{0.80f, 0.84f, 0.88f}, {0.76f, 0.81f, 0.87f}, {0.83f, 0.85f, 0.89f}}},
         {{{0.52f, 0.68f, 0.84f}, {0.46f, 0.62f, 0.80f}, {0.58f, 0.72f, 0.88f}}},
         {{{0.12f, 0.20f, 0.34f}, {0.10f, 0.16f, 0.30f}}},
         GroundPattern::Snow,
         "musicWinter",
         {0.38f, 0.50f, 0.70f},
         {0.82f, 0.88f, 0.94f}},
    }};

    static constexpr const BoardTheme& Of(ThemeKind kind) { return kTable[static_cast<size_t>(kind)]; }

    // The theme level `level` plays on, for any number.
    static constexpr const BoardTheme& ForLevel(int level) {
        const int remainder =
            (level % BoardTheme::kThemeCount + BoardTheme::kThemeCount) % BoardTheme::kThemeCount;
        for (const BoardTheme& theme : kTable) {
            if (theme.levelRemainder == remainder) {
                return theme;
            }
        }
        return kTable[0];
    }

    // Null for a scene that is not a board.
    static constexpr const BoardTheme* Find(std::string_view sceneName) {
        for (const BoardTheme& theme : kTable) {
            if (theme.Plays(sceneName)) {
                return &theme;
            }
        }
        return nullptr;
    }

    // The editor shows the theme of the board it edits; other screens that are not a board show the
    // meadow behind them.
    static constexpr const BoardTheme& ForScene(std::string_view sceneName) {
        for (const BoardTheme& theme : kTable) {
            if (theme.editorScene == sceneName) {
                return theme;
            }
        }
        const BoardTheme* theme = Find(sceneName);
        return theme ? *theme : Of(ThemeKind::Meadow);
    }
};
