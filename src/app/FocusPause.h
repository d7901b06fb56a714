#pragma once

class Engine;
class GameObject;

// A player who leaves the window or the tab comes back to the pause panel, as if they had pressed pause.
class FocusPause {
public:
    // Presses the board's pause button when it shows; the pressed object, or null.
    static const GameObject* Press(const Engine& engine);
};
