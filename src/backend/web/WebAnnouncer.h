#pragma once

#include <string>

class Engine;

// What a screen reader hears of the canvas: the level on screen, and the panel that came up over it
// (a result, the pause, the help), in the game's language, said once each time it changes.
class WebAnnouncer {
public:
    // Looks at the game every few frames and tells the page when what it would say has changed.
    void Update(const Engine& engine);

private:
    // The line for a scene, its level and the title of the panel over it (empty for none).
    static std::string Line(const std::string& scene, int level, const std::string& panelTitle);

    static constexpr int kFramesBetweenLooks = 15;

    int framesToLook = 0;
    std::string said;
};
