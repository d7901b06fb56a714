#pragma once

class Engine;

// A player who leaves the window or the tab during play comes back to the pause panel, as if they had
// pressed pause. A panel that already holds the game (game over, a won level, the help) stays as it is.
class FocusPause {
public:
    static void FocusLost(const Engine& engine);
};
