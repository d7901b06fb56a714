#pragma once

class GameObject;

// The interface's sounds, played by the scene's effect manager: quiet, and off with the effects.
class UiSounds {
public:
    // The player has just pressed `control`: a button's press, or a switch's.
    static void Pressed(const GameObject& control);
    static void PanelOpened();
};
