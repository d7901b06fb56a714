#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

// One line of a simulation script, applied at the start of frame `frame`.
struct SimCommand {
    enum class Kind { KeyDown, KeyUp, TouchBegin, TouchMove, TouchEnd, Swipe, Cmd, Click, Reward, Snapshot };

    int line = 0;
    long frame = 0;
    Kind kind = Kind::Snapshot;
    std::string text;  // key name, command text or button name
    int touchId = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int frames = 5;  // a swipe's length in frames
};

// The script format: one command per line, "#" starts a comment, blank lines are ignored.
class SimScript {
public:
    // All commands ordered by frame (lines of one frame keep their order), or nullopt with
    // "script:LINE: reason" in `error`.
    static std::optional<std::vector<SimCommand>> Parse(std::istream& in, std::string* error);
    // Swipes become the touch begin, moves and end they stand for.
    static std::vector<SimCommand> ExpandSwipes(const std::vector<SimCommand>& commands);
};
