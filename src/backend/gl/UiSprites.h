#pragma once

#include <string_view>

// The shapes the UI fragment shader draws; numbers are shared with its source.
enum class UiShape {
    Box = 0,     // rectangle, optionally with rounded corners
    Frame = 1,   // the outline of a rounded rectangle
    Circle = 2,  // fills the rect's shorter side
    Pause = 10,
    Heart = 11,
    Clock = 12,
    Star = 13,
    Lock = 14,
    Sound = 15,
    SoundOff = 16,
    Music = 17,
    Play = 18,
    Replay = 19,
    Arrow = 20,
    ArrowLeft = 21,
    Close = 22,
    Check = 23,
    Coin = 24,
    Hourglass = 25,
    Die = 26,
    SpikyBall = 27,
    RingedBall = 28,
    Bomb = 29,
    Harvester = 30,
};

// How a named sprite of an Image is drawn. Lengths are reference pixels; a negative radius means
// half the rect's height (a pill).
struct SpriteLook {
    UiShape shape = UiShape::Box;
    float radius = 0;
    float softness = 0;  // edge blur beyond the one-pixel antialiasing, for shadows
    float stroke = 0;    // line width of a frame
};

class UiSprites {
public:
    static constexpr float kPill = -1;

    // An empty name is a plain rectangle; so is an unknown one, which is reported once.
    static SpriteLook Find(std::string_view name);
    static bool IsKnown(std::string_view name);
};
