/*
 * Reads simulation scripts into commands, turns swipes into plain touches and writes commands back
 * as text. Parse splits each line into words, hands them to a LineParser that fills one SimCommand
 * or gives a reason, and sorts the results by frame. ExpandSwipes takes such a list and replaces
 * each swipe with timed touch events, sorting again because those spread over later frames. Format
 * goes the other way from the line parser, so the words and argument order of the two must change
 * together.
 */
#include "app/SimScript.h"

#include "app/FloatText.h"
#include "platform/PlainText.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

namespace {
using Kind = SimCommand::Kind;

// Bounds that keep a hostile script from expanding into billions of touches or overflowing a frame number.
constexpr long kLastFrame = 1'000'000'000;
// At the default frame time of 1/60 second this is one minute.
constexpr int kLongestSwipe = 3600;

// Cuts the line at the first "#" and splits the rest at white space; without a "#" the whole line
// is used. "5 key down up # jump" gives four words, and a blank or comment line gives none.
std::vector<std::string> Tokens(const std::string& line) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> tokens;
    for (std::string w; words >> w;) {
        tokens.push_back(w);
    }
    return tokens;
}

// The whole word must be a number: "12x" stops at the "x" and fails, and so does a value too large
// for the type.
template <class T>
bool ParseNumber(const std::string& s, T* value) {
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, *value);
    return ec == std::errc() && ptr == end;
}

// Chosen over the template for floats, so coordinates and frame times go through the same helper
// that Format writes them with.
bool ParseNumber(const std::string& s, float* value) {
    return FloatText::Parse(s, value);
}

// Compares frames alone, so a stable sort keeps commands of one frame in script order.
bool EarlierFrame(const SimCommand& a, const SimCommand& b) {
    return a.frame < b.frame;
}

// Parses the words of one line: word 0 is the frame, word 1 the command, and arguments start at
// word 2. Each check returns true or goes through Fail, which stores the reason and returns false,
// so checks chain with && and || and the first failure is the one reported.
struct LineParser {
    std::vector<std::string> tokens;
    SimCommand command;
    std::string reason;

    bool Fail(std::string why) {
        reason = std::move(why);
        return false;
    }
    bool ExpectCount(size_t count, const char* usage) {
        return tokens.size() == count || Fail(std::string("expected \"") + usage + "\"");
    }
    // Number and Integer do not check the index, so the word count must be checked before they are
    // called.
    bool Number(size_t index, float* out) {
        return ParseNumber(tokens[index], out) || Fail("\"" + tokens[index] + "\" is not a number");
    }
    bool Integer(size_t index, int* out) {
        return ParseNumber(tokens[index], out) || Fail("\"" + tokens[index] + "\" is not an integer");
    }

    bool Key() {
        // The message below lists these names by hand; a new key has to be added to both.
        static const std::set<std::string> kNames{
            "up",   "down", "left", "right", "escape", "pause", "enter", "tab", "backtab", "pageup", "pagedown",
            "wheelup", "wheeldown", "f3", "b", "c", "e", "f", "g", "h", "i", "k", "l", "m", "n", "r", "t", "v", "x",
            "y", "z", "1", "backspace"};
        if (!ExpectCount(4, "F key down|up NAME")) {
            return false;
        }
        if (tokens[2] != "down" && tokens[2] != "up") {
            return Fail("key takes \"down\" or \"up\", not \"" + tokens[2] + "\"");
        }
        if (!kNames.contains(tokens[3])) {
            return Fail("unknown key \"" + tokens[3] +
                        "\" (up, down, left, right, escape, pause, enter, tab, backtab, pageup, pagedown, "
                        "wheelup, wheeldown, f3, and the editor's b c e f g h i k l m n r t v x y z 1, backspace)");
        }
        command.kind = tokens[2] == "down" ? Kind::KeyDown : Kind::KeyUp;
        command.text = tokens[3];
        return true;
    }
    bool TouchCommand() {
        if (!ExpectCount(6, "F touch begin|move|end ID X Y")) {
            return false;
        }
        if (tokens[2] == "begin") {
            command.kind = Kind::TouchBegin;
        } else if (tokens[2] == "move") {
            command.kind = Kind::TouchMove;
        } else if (tokens[2] == "end") {
            command.kind = Kind::TouchEnd;
        } else {
            return Fail("touch takes \"begin\", \"move\" or \"end\", not \"" + tokens[2] + "\"");
        }
        return Integer(3, &command.touchId) && Number(4, &command.x0) && Number(5, &command.y0);
    }
    bool Pointer() {
        command.kind = Kind::Point;
        return ExpectCount(4, "F pointer X Y") && Number(2, &command.x0) && Number(3, &command.y0);
    }
    bool Focus() {
        if (!ExpectCount(3, "F focus out|in")) {
            return false;
        }
        if (tokens[2] != "out" && tokens[2] != "in") {
            return Fail("focus takes \"out\" or \"in\", not \"" + tokens[2] + "\"");
        }
        command.kind = tokens[2] == "out" ? Kind::FocusOut : Kind::FocusIn;
        return true;
    }
    bool Swipe() {
        // The length is optional: with six words the command keeps its default of 5 frames.
        if (tokens.size() != 6 && tokens.size() != 7) {
            return Fail("expected \"F swipe X0 Y0 X1 Y1 [N]\"");
        }
        command.kind = Kind::Swipe;
        if (!(Number(2, &command.x0) && Number(3, &command.y0) && Number(4, &command.x1) &&
              Number(5, &command.y1))) {
            return false;
        }
        if (tokens.size() == 7 && !Integer(6, &command.frames)) {
            return false;
        }
        // Checked before Queue adds the swipe to the total, so one line adds at most 3602 events.
        if (command.frames > kLongestSwipe) {
            return Fail("a swipe lasts at most " + std::to_string(kLongestSwipe) + " frames");
        }
        return command.frames >= 1 || Fail("a swipe lasts at least 1 frame");
    }
    // Takes exactly one word, so a command text or button name with a space in it is refused by
    // the count.
    bool Text(Kind kind, const char* usage) {
        if (!ExpectCount(3, usage)) {
            return false;
        }
        command.kind = kind;
        command.text = tokens[2];
        return true;
    }
    // The rest of the line, its words one space apart: a name may hold spaces.
    bool Typed(const std::string& line) {
        if (tokens.size() < 3) {
            return Fail("expected \"F text WORDS\"");
        }
        command.kind = Kind::TypeText;
        // The frame number before the verb holds no letters, so the first "text" in the line is
        // the verb itself.
        const size_t verb = line.find("text");
        // In "7 text My  level # x" the verb is at 2 and the "#" at 17, so 11 characters from
        // position 6 are read and give "My level". Without a "#" the length comes out huge and
        // substr stops at the end of the line.
        std::istringstream words(line.substr(verb + 4, line.find('#') - verb - 4));
        for (std::string w; words >> w;) {
            command.text += (command.text.empty() ? "" : " ") + w;
        }
        return true;
    }
    bool FrameTime() {
        if (!ExpectCount(3, "F dt SECONDS") || !Number(2, &command.seconds)) {
            return false;
        }
        command.kind = Kind::Dt;
        if (command.seconds <= 0 || command.seconds > SimScript::kMaxFrameTime) {
            return Fail("a frame time lies in (0, 1] seconds, not " + tokens[2]);
        }
        return true;
    }
    // Adds the command's events to the script's total, which has a bound.
    bool Queue(long* queued) {
        *queued += SimScript::QueuedInput(command);
        return *queued <= SimScript::kMaxQueuedInput ||
               Fail("the script queues more than " + std::to_string(SimScript::kMaxQueuedInput) +
                    " input events (a swipe counts one per frame)");
    }
    bool Bare(Kind kind, const char* usage) {
        command.kind = kind;
        return ExpectCount(2, usage);
    }

    // Needs at least one word, which SimScript::Parse ensures by skipping empty lines. The frame
    // is checked first, then the verb picks the method that checks the arguments.
    bool Parse(const std::string& line) {
        if (!ParseNumber(tokens[0], &command.frame) || command.frame < 0) {
            return Fail("\"" + tokens[0] + "\" is not a frame number");
        }
        // The bound leaves room for the frames a swipe adds: its end falls at most 3601 frames
        // later, which still fits a 32-bit long.
        if (command.frame > kLastFrame) {
            return Fail("frame " + tokens[0] + " is past the last frame a script can name (" +
                        std::to_string(kLastFrame) + ")");
        }
        if (tokens.size() < 2) {
            return Fail("a command must follow the frame number");
        }
        const std::string& verb = tokens[1];
        if (verb == "key") return Key();
        if (verb == "touch") return TouchCommand();
        if (verb == "swipe") return Swipe();
        if (verb == "pointer") return Pointer();
        if (verb == "cmd") return Text(Kind::Cmd, "F cmd TEXT");
        if (verb == "click") return Text(Kind::Click, "F click NAME");
        if (verb == "reward") return Bare(Kind::Reward, "F reward");
        if (verb == "snapshot") return Bare(Kind::Snapshot, "F snapshot");
        if (verb == "dt") return FrameTime();
        if (verb == "focus") return Focus();
        if (verb == "text") return Typed(line);
        return Fail("unknown command \"" + verb + "\"");
    }
};
}  // namespace

// Stops at the first bad line and returns no commands at all, so a script is never half accepted.
std::optional<std::vector<SimCommand>> SimScript::Parse(std::istream& in, std::string* error) {
    std::vector<SimCommand> commands;
    int lineNumber = 0;
    long queued = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        LineParser parser{Tokens(line), {}, {}};
        if (parser.tokens.empty()) {
            continue;
        }
        parser.command.line = lineNumber;
        // Queue has to come second: it counts by the kind and length that the line parser has just
        // filled in.
        if (!parser.Parse(line) || !parser.Queue(&queued)) {
            *error = "script:" + std::to_string(lineNumber) + ": " + PlainText::Printable(parser.reason);
            return std::nullopt;
        }
        commands.push_back(parser.command);
    }
    // Lines may stand in any frame order in the script; whoever plays the result gets them by
    // rising frame.
    std::stable_sort(commands.begin(), commands.end(), EarlierFrame);
    return commands;
}

// A swipe of the default 5 frames counts as 7. The long constant makes the sum a long.
long SimScript::QueuedInput(const SimCommand& command) {
    return command.kind == Kind::Swipe ? command.frames + 2L : 1L;  // begin, one move per frame, end
}

std::vector<SimCommand> SimScript::ExpandSwipes(const std::vector<SimCommand>& commands) {
    constexpr int kSwipeTouchBase = 1000;  // script touches use their own ids
    std::vector<SimCommand> expanded;
    long total = 0;
    for (const SimCommand& c : commands) {
        total += QueuedInput(c);
    }
    // Uses the same count as the parser's limit, so the list is filled without growing and a
    // parsed script reserves at most kMaxQueuedInput entries.
    expanded.reserve(static_cast<size_t>(total));
    for (const SimCommand& c : commands) {
        if (c.kind != Kind::Swipe) {
            expanded.push_back(c);
            continue;
        }
        SimCommand touch = c;
        touch.touchId = kSwipeTouchBase + c.line;
        touch.kind = Kind::TouchBegin;
        expanded.push_back(touch);
        for (int k = 1; k <= c.frames; ++k) {
            // Moves start one frame after the begin and the last one reaches the end point. From x
            // 100 to 200 in 4 frames they are at 125, 150, 175 and 200.
            const float t = static_cast<float>(k) / static_cast<float>(c.frames);
            touch.kind = Kind::TouchMove;
            touch.frame = c.frame + k;
            touch.x0 = c.x0 + (c.x1 - c.x0) * t;
            touch.y0 = c.y0 + (c.y1 - c.y0) * t;
            expanded.push_back(touch);
        }
        // The position is still that of the last move, so the finger lifts at the swipe's end
        // point, one frame later.
        touch.kind = Kind::TouchEnd;
        touch.frame = c.frame + c.frames + 1;
        expanded.push_back(touch);
    }
    // A swipe of 5 frames at frame 10 ends at 16, yet its events were added before a key press at
    // frame 12, so the order must be restored.
    std::stable_sort(expanded.begin(), expanded.end(), EarlierFrame);
    return expanded;
}

namespace {
// The shortest text that reads back as the same float, so a replay steps with the very same numbers.
std::string Exact(float value) {
    return FloatText::Shortest(value);
}

std::string TouchLine(const char* phase, const SimCommand& c) {
    return std::string("touch ") + phase + " " + std::to_string(c.touchId) + " " + Exact(c.x0) + " " +
           Exact(c.y0);
}

// Writes the part after the frame number in the words LineParser reads. A new Kind needs a case
// here and a verb there.
std::string Verb(const SimCommand& c) {
    switch (c.kind) {
    case Kind::KeyDown: return "key down " + c.text;
    case Kind::KeyUp: return "key up " + c.text;
    case Kind::TouchBegin: return TouchLine("begin", c);
    case Kind::TouchMove: return TouchLine("move", c);
    case Kind::TouchEnd: return TouchLine("end", c);
    case Kind::Swipe:
        return "swipe " + Exact(c.x0) + " " + Exact(c.y0) + " " + Exact(c.x1) + " " + Exact(c.y1) + " " +
               std::to_string(c.frames);
    case Kind::Cmd: return "cmd " + c.text;
    case Kind::Click: return "click " + c.text;
    case Kind::Reward: return "reward";
    case Kind::Snapshot: return "snapshot";
    case Kind::Dt: return "dt " + Exact(c.seconds);
    case Kind::FocusOut: return "focus out";
    case Kind::FocusIn: return "focus in";
    case Kind::TypeText: return "text " + c.text;
    case Kind::Point: return "pointer " + Exact(c.x0) + " " + Exact(c.y0);
    }
    // Reached only for a kind without a case; Format would then give a bare frame number, which
    // the parser refuses.
    return {};
}
}  // namespace

// A left key pressed at frame 30 gives "30 key down left". The source line number is not written.
std::string SimScript::Format(const SimCommand& command) {
    return std::to_string(command.frame) + " " + Verb(command);
}
