#pragma once

#include <functional>
#include <memory>

class Engine;
class Scene;

// The demo that plays behind level select once the player has left the screen alone for a while, and
// stops at their first input. It runs on an engine and a game state of its own: prefs in memory, no
// data directory, no ads, the silent sound device. So nothing it does reaches the player's profile,
// records, events, reminders or speakers, and the game's own random draws stay as they were.
class AttractMode {
public:
    static constexpr float kIdleSeconds = 30;
    static constexpr float kDemoFrame = 1.0f / 60;  // a demo plays in even frames, whatever the display
    static constexpr float kLingerSeconds = 2.5f;   // the last capture rises before the next level
    static constexpr float kLongestDemoSeconds = 120;

    explicit AttractMode(Engine& game);
    ~AttractMode();
    AttractMode(const AttractMode&) = delete;
    AttractMode& operator=(const AttractMode&) = delete;

    // Every input of the player's comes here before the game sees it. True when it stopped a demo:
    // it has done its work then and goes no further, so a tap that ends the demo presses nothing.
    bool OnPlayerInput();
    // For a host whose input reaches the game as it comes: called before each step of the game, it
    // takes any news in the game's input as the player's, and while a demo runs it stops the demo and
    // withholds that input from the game.
    void CatchInput();
    // After each frame of the game, with its real length: the idle clock and the demo's frames.
    void Update(float realSeconds);
    bool Running() const { return demo != nullptr; }
    // Hands `draw` the 3D scene to show under the game's interface, with its own game state in play:
    // the demo's board while one runs, else the game's own `scene`.
    void DrawScene(const Scene& scene, const std::function<void(const Scene&)>& draw);
    // Runs `use` on the demo's engine with the demo's game state in play; nothing when none runs.
    void WithDemo(const std::function<void(const Engine& demo)>& use);

    // The level the demo with this number plays: the three board themes in turn.
    static int LevelFor(int demoNumber);

private:
    struct Demo;

    bool OnLevelSelect() const;
    void Start();
    // Null, with a warning, when the level does not start.
    std::unique_ptr<Demo> MakeDemo(int level, unsigned seed) const;
    // Plays the frames the real time owes the demo; true once its level is over and has been shown.
    bool PlayFrames(float realSeconds);
    void SeeThrough(bool shown) const;

    Engine& game;
    float idle = 0;
    int played = 0;
    std::unique_ptr<Demo> demo;
};
