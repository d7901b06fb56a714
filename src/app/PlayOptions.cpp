/*
 * Turns the window's command line into a PlayOptions. Two tables pair option names with small
 * setters, one for options that take a value and one for bare flags, and Parse hands both to
 * ParseArgs with an object that starts at the struct's defaults. A value setter returns whether
 * its text is acceptable. A rule that spans two options cannot sit in a setter, so Parse tests it
 * once the arguments are read.
 */
#include "app/PlayOptions.h"

#include "app/ArgValue.h"
#include "services/LanguageChoice.h"

#include <functional>
#include <map>

namespace {
using Setter = std::function<bool(PlayOptions&, const std::string&)>;

// Each setter stores the value before judging it, so a refused value is already in the object when
// false comes back. The text options refuse an empty string because an empty field in PlayOptions
// means the option was not given.
const std::map<std::string, Setter>& ValueOptions() {
    static const std::map<std::string, Setter> kOptions{
        {"--level",
         [](PlayOptions& o, const std::string& v) {
             // The optional must hold a value before it is dereferenced for the parser, as
             // dereferencing an empty one is undefined. The bounds are inclusive: 1 and 90 pass, 0
             // and 91 are refused.
             o.level = 0;
             return ParseArgValue(v, &*o.level) && *o.level >= 1 && *o.level <= PlayOptions::kMaxLevel;
         }},
        {"--level-file", [](PlayOptions& o, const std::string& v) { return !(o.levelFile = v).empty(); }},
        {"--size", [](PlayOptions& o, const std::string& v) { return ParseArgSize(v, &o.width, &o.height); }},
        {"--prefs", [](PlayOptions& o, const std::string& v) { return !(o.prefs = v).empty(); }},
        {"--data-dir", [](PlayOptions& o, const std::string& v) { return !(o.dataDir = v).empty(); }},
        {"--seed",
         [](PlayOptions& o, const std::string& v) {
             // Fills the optional so the parser can write into it in place. No range test follows,
             // unlike --level.
             o.seed = 0;
             return ParseArgValue(v, &*o.seed);
         }},
        {"--assets", [](PlayOptions& o, const std::string& v) { return !(o.assets = v).empty(); }},
        {"--screenshot", [](PlayOptions& o, const std::string& v) { return !(o.screenshot = v).empty(); }},
        {"--frames",
         [](PlayOptions& o, const std::string& v) { return ParseArgValue(v, &o.frames) && o.frames >= 1; }},
        {"--script", [](PlayOptions& o, const std::string& v) { return !(o.script = v).empty(); }},
        {"--ads", [](PlayOptions& o, const std::string& v) { return ParseOnOff(v, &o.ads); }},
        {"--record", [](PlayOptions& o, const std::string& v) { return !(o.record = v).empty(); }},
        {"--snapshot", [](PlayOptions& o, const std::string& v) { return !(o.snapshot = v).empty(); }},
        {"--audio-out", [](PlayOptions& o, const std::string& v) { return !(o.audioOut = v).empty(); }},
        {"--lang",
         [](PlayOptions& o, const std::string& v) { return LanguageChoice::IsKnown(o.language = v); }},
    };
    return kOptions;
}

// --windowed and --fullscreen write the same field, so of the two the setter that runs last
// decides.
const std::map<std::string, std::function<void(PlayOptions&)>>& Flags() {
    static const std::map<std::string, std::function<void(PlayOptions&)>> kFlags{
        {"--windowed", [](PlayOptions& o) { o.fullscreen = false; }},
        {"--fullscreen", [](PlayOptions& o) { o.fullscreen = true; }},
        {"--no-sound", [](PlayOptions& o) { o.sound = false; }},
        {"--stats", [](PlayOptions& o) { o.stats = true; }},
        {"--no-vsync", [](PlayOptions& o) { o.vsync = false; }},
    };
    return kFlags;
}
}  // namespace

std::optional<PlayOptions> PlayOptions::Parse(const std::vector<std::string>& args, std::string* error) {
    PlayOptions options;
    if (!ParseArgs(args, Flags(), ValueOptions(), "unknown argument", options, error)) {
        return std::nullopt;
    }
    // Zero frames means --frames was not given, since its setter refuses anything below 1. Such a
    // run has no last frame to capture. Testing here, after the arguments are read, lets the two
    // options come in either order.
    if (!options.screenshot.empty() && options.frames == 0) {
        *error = "--screenshot needs --frames N";
        return std::nullopt;
    }
    return options;
}

// Kept in step with the two tables by hand: a new option needs a line here as well.
const char* PlayOptions::Usage() {
    return "usage: velna-torvik [--level N | --level-file PATH] [--windowed | --fullscreen] [--size WxH]\n"
           "                   [--prefs PATH] [--data-dir DIR] [--seed N] [--no-sound] [--assets DIR]\n"
           "                   [--frames N] [--screenshot PATH --frames N] [--script PATH] [--stats]\n"
           "                   [--no-vsync] [--ads on|off] [--record PATH] [--snapshot PATH]\n"
           "                   [--audio-out PATH.wav]\n"
           "                   [--lang english|russian|french|spanish|portuguese]\n";
}
