#pragma once

class BaseMap;
class BoardHud;
class Scene;

// The panels over the board: help, pause, game over, level complete with its stars, game complete,
// each a rounded plate on a dimmed backdrop that scales in when shown, and the keyboard focus among
// their buttons. Every button carries its board command and a fixed object name.
class BoardPanels {
public:
    // Creates the panels hidden, hands them to the board and wires the pause button.
    static void Build(Scene& scene, BaseMap& map, const BoardHud& hud);
};
