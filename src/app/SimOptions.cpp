/*
 * Turns the arguments of the sim subcommand into a SimOptions and works out which scene the run
 * opens with. As for the window, tables of setters do the parsing, a value setter returning
 * whether its text is acceptable. No rule here spans two options, so Parse returns the object as
 * soon as ParseArgs succeeds.
 */
#include "app/SimOptions.h"

#include "app/ArgValue.h"
#include "app/PlayOptions.h"
#include "app/SimScript.h"
#include "scenes/GameScenes.h"
#include "services/LanguageChoice.h"

#include <cmath>
#include <functional>
#include <map>

namespace {
using Setter = std::function<bool(SimOptions&, const std::string&)>;

// The setters parse straight into the fields and test afterwards, so a refused number or language
// is already stored when false comes back; Parse then has to drop the whole object.
const std::map<std::string, Setter>& ValueOptions() {
    static const std::map<std::string, Setter> kOptions{
        {"--level",
         [](SimOptions& o, const std::string& v) {
             // Shares its upper bound with the window's --level, so both commands accept the same
             // levels, 1 to 90.
             return ParseArgValue(v, &o.level) && o.level >= 1 && o.level <= PlayOptions::kMaxLevel;
         }},
        {"--level-file", [](SimOptions& o, const std::string& v) { return !(o.levelFile = v).empty(); }},
        {"--start-scene", [](SimOptions& o, const std::string& v) { return !(o.startScene = v).empty(); }},
        {"--seed", [](SimOptions& o, const std::string& v) { return ParseArgValue(v, &o.seed); }},
        {"--dt",
         [](SimOptions& o, const std::string& v) {
             // Infinity and NaN are refused by name. Zero is refused too, since game time would
             // then stand still, and the upper limit is the one SimScript sets for frame times.
             return ParseArgValue(v, &o.dt) && std::isfinite(o.dt) && o.dt > 0 &&
                    o.dt <= SimScript::kMaxFrameTime;
         }},
        {"--frames",
         [](SimOptions& o, const std::string& v) { return ParseArgValue(v, &o.frames) && o.frames >= 1; }},
        {"--size", [](SimOptions& o, const std::string& v) { return ParseArgSize(v, &o.width, &o.height); }},
        {"--script", [](SimOptions& o, const std::string& v) { return !(o.script = v).empty(); }},
        {"--prefs", [](SimOptions& o, const std::string& v) { return !(o.prefs = v).empty(); }},
        {"--data-dir", [](SimOptions& o, const std::string& v) { return !(o.dataDir = v).empty(); }},
        {"--assets", [](SimOptions& o, const std::string& v) { return !(o.assets = v).empty(); }},
        {"--audio-out", [](SimOptions& o, const std::string& v) { return !(o.audioOut = v).empty(); }},
        {"--ads", [](SimOptions& o, const std::string& v) { return ParseOnOff(v, &o.ads); }},
        {"--lang",
         [](SimOptions& o, const std::string& v) { return LanguageChoice::IsKnown(o.language = v); }},
        {"--snapshot-every",
         [](SimOptions& o, const std::string& v) {
             // Starts at 1, as an interval of 0 frames has no meaning.
             return ParseArgValue(v, &o.snapshotEvery) && o.snapshotEvery >= 1;
         }},
    };
    return kOptions;
}
}  // namespace

// The flags only switch things on, so repeating one changes nothing. On failure the half-filled
// options are dropped, and the caller gets nullopt.
std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string* error) {
    static const ArgFlags<SimOptions> kFlags{
        {"--grid", [](SimOptions& o) { o.grid = true; }},
        {"--bot", [](SimOptions& o) { o.bot = true; }},
    };
    SimOptions options;
    if (!ParseArgs(args, kFlags, ValueOptions(), "unknown sim option", options, error)) {
        return std::nullopt;
    }
    return options;
}

// An explicit --start-scene wins over everything and is returned unchecked. Otherwise a level
// number above 0 or a level file makes GameScenes choose by BoardLevel, and with neither it is
// asked for level 0.
std::string SimOptions::FirstScene() const {
    if (!startScene.empty()) {
        return startScene;
    }
    return GameScenes::FirstScene(level > 0 || !levelFile.empty() ? BoardLevel() : 0);
}

// Written by hand, apart from the tables: an option added or renamed there has to be changed here
// too.
const char* SimOptions::Usage() {
    return "usage: velna-torvik sim [--level N] [--level-file PATH] [--start-scene NAME] [--seed S]\n"
           "                        [--dt SECONDS] [--size WxH] [--frames N] [--script PATH|-]\n"
           "                        [--prefs PATH] [--data-dir DIR] [--assets DIR] [--snapshot-every N]\n"
           "                        [--grid] [--bot] [--ads on|off] [--audio-out PATH.wav]\n"
           "                        [--lang english|russian|french|spanish|portuguese]\n";
}
