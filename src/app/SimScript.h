#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

// One line of a simulation script, applied at the start of frame `frame`.
struct SimCommand {
    enum class Kind {
        KeyDown, KeyUp, TouchBegin, TouchMove, TouchEnd, Swipe, Cmd, Click, Reward, Snapshot, Dt,
        FocusOut, FocusIn,  // the window or the tab lost or regained the player's attention
        TypeText,           // text typed into the field that takes it
        Point               // the mouse pointer's place over the window, which the wheel works on
    };

    int line = 0;
    long frame = 0;
    Kind kind = Kind::Snapshot;
    std::string text;  // key name, command text or button name
    int touchId = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int frames = 5;  // a swipe's length in frames
    float seconds = 0;  // a dt line's frame time

    static SimCommand Of(Kind kind, std::string text = {}) {
        SimCommand command;
        command.kind = kind;
        command.text = std::move(text);
        return command;
    }
    static SimCommand Key(bool down, std::string name) {
        return Of(down ? Kind::KeyDown : Kind::KeyUp, std::move(name));
    }
    static SimCommand Touch(Kind phase, int id, float x, float y) {
        SimCommand command = Of(phase);
        command.touchId = id;
        command.x0 = x;
        command.y0 = y;
        return command;
    }
    static SimCommand Click(std::string name) { return Of(Kind::Click, std::move(name)); }
    static SimCommand Pointer(float x, float y) {
        SimCommand command = Of(Kind::Point);
        command.x0 = x;
        command.y0 = y;
        return command;
    }
};

// The script format: one command per line, "#" starts a comment, blank lines are ignored.
class SimScript {
public:
    // All commands ordered by frame (lines of one frame keep their order), or nullopt with
    // "script:LINE: reason" in `error`.
    static std::optional<std::vector<SimCommand>> Parse(std::istream& in, std::string* error);
    // Swipes become the touch begin, moves and end they stand for.
    static std::vector<SimCommand> ExpandSwipes(const std::vector<SimCommand>& commands);
    // The script line that parses back to `command`, numbers in the shortest form that reads back exactly.
    static std::string Format(const SimCommand& command);

    static constexpr float kMaxFrameTime = 1;  // seconds; a dt line above it is a typo, not a frame
    // The most input events a script may queue, each swipe counted as the touches it expands into: an
    // hour of recorded play holds well under this, and it keeps a hostile script to a few hundred MB.
    static constexpr long kMaxQueuedInput = 1'000'000;
    // The events a command stands for once its swipe is expanded.
    static long QueuedInput(const SimCommand& command);
};
