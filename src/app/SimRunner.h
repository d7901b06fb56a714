#pragma once

#include "app/HostSound.h"
#include "app/ScriptPlayer.h"
#include "app/SimOptions.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

class AudioJournal;
class BotPlayer;
class Engine;
class OfflineAnalytics;
class Prefs;
class TempDirectory;

// Runs the real scenes without a window: fixed frame time, a seed, a script, JSON Lines out.
// `Run` plays every frame at once; a host that draws between frames calls `Start` and `StepFrame`.
class SimRunner {
public:
    // `sound` serves --audio-out; without it a run is silent.
    SimRunner(SimOptions options, std::filesystem::path executableDir, HostSound sound = {});
    ~SimRunner();
    SimRunner(const SimRunner&) = delete;
    SimRunner& operator=(const SimRunner&) = delete;

    int Run(std::ostream& out, std::ostream& err);

    // A run on its own in the process, or beside a game in play whose sheets, settings and language it
    // leaves as they are (the caller keeps that game's state in play around the calls).
    enum class Company { Alone, BesideAGame };

    // Loads the script, sets the game up and starts the first scene; an exit code.
    int Start(std::ostream& err, Company company = Company::Alone);
    // Plays the next frame and prints its snapshot when one is due; false once every frame is played.
    bool StepFrame(std::ostream& out);
    // The snapshot written last (the last frame's once the run is over).
    const std::string& LastSnapshot() const { return lastSnapshot; }
    // Writes the mix for --audio-out; an exit code.
    int Finish(std::ostream& err) const;

    Engine& GetEngine() { return *engine; }
    const SimOptions& Options() const { return options; }

private:
    // A new installation that has already seen the help, so a scripted run is not paused one second in.
    static Prefs FreshProfile();
    // The snapshot of the frame played last, with the clips started since the snapshot before.
    std::string TakeSnapshot();

    SimOptions options;
    std::filesystem::path executableDir;
    HostSound sound;
    std::optional<ScriptPlayer> script;
    std::unique_ptr<TempDirectory> dataDir;
    std::unique_ptr<Engine> engine;  // after the directory it writes into
    const OfflineAnalytics* analytics = nullptr;
    AudioJournal* journal = nullptr;  // owned by the engine
    std::unique_ptr<BotPlayer> bot;  // plays once the script has run out, when asked
    long frame = 0;
    std::string lastSnapshot;
};
