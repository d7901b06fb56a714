#pragma once

class GameObject;

// Shows or hides a panel that stops the game's time while it is up (pause, help).
class PausingPanel {
public:
    static void Toggle(GameObject* root);
};
