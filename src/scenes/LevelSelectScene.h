#pragma once

class GameObject;
class Scene;

// Builds "LevelSelect": the scrolling grid of level buttons under a header with the sound, music,
// scores, options and quit buttons, the rewarded unlock with its status line at the foot, the options
// screen over it, the fader, the ad manager and the menu music.
class LevelSelectScene {
public:
    static constexpr const char* kName = "LevelSelect";
    static void Build(Scene& scene);
    // Makes the screen's backdrop, bands and tiles see-through over a demo drawn behind them and shows
    // the caption that says how to stop it; false puts the screen's own look back.
    static void ShowDemoBehind(Scene& scene, bool shown);
};
