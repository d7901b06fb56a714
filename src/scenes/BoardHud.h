#pragma once

class Button;
class Image;
class Scene;
class Text;

// The heads-up display over the board: level and lives at the top left, the clock and the progress
// bar toward the level target at the top centre, the score and the pause button at the top right,
// the message label in the middle. Each group sits on a rounded translucent plate; every length is
// a multiple of one spacing unit.
class BoardHud {
public:
    Text* level = nullptr;
    Text* time = nullptr;
    Text* lives = nullptr;
    Text* score = nullptr;
    Text* reward = nullptr;
    Text* message = nullptr;
    Image* progress = nullptr;
    Button* pause = nullptr;  // the board's panels give it its click action

    // Creates the widgets under an object named "Hud" and returns them for the board and the cutter.
    // `ownLevel`: the level is the player's own, named by its title instead of a number.
    static BoardHud Build(Scene& scene, bool ownLevel);
};
