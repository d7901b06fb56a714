/*
 * Turns the program's arguments into one of its modes and returns the exit code. The simulation,
 * the level check, the bench and the icon are handed to their own classes; the game window and the
 * editor share one path that checks options, takes the folder locks, configures an engine, starts
 * a scene and hands over to the host's window. On that path the order matters: bad options end the
 * run before a folder is locked, and the locks are held before the preferences are opened.
 */
#include "app/CommandLine.h"

#include "app/BenchRunner.h"
#include "app/CheckLevel.h"
#include "app/GameSetup.h"
#include "app/IconPainter.h"
#include "app/PathArgs.h"
#include "app/PlayOptions.h"
#include "app/ScriptPlayer.h"
#include "app/SimOptions.h"
#include "app/SimRunner.h"
#include "app/Snapshot.h"
#include "editor/EditorSession.h"
#include "platform/Assets.h"
#include "platform/AudioJournal.h"
#include "platform/DataFolderLock.h"
#include "platform/Engine.h"
#include "platform/PlainText.h"
#include "platform/TextFile.h"
#include "platform/Time.h"
#include "scenes/GameScenes.h"
#include "services/OfflineAnalytics.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {
constexpr int kExitNoWindow = 1;
constexpr const char* kVersion = "0.1.0";

// A program started through PATH gets its bare name as argv[0]; the kernel still knows where it lies.
fs::path ExecutableDir(const std::string& executablePath) {
    std::error_code ec;
    // Only a name without a slash needs the kernel's answer; \"./bin/velna-torvik\" is resolved
    // against the current folder. If the link cannot be read, the bare name is resolved that way
    // too.
    if (executablePath.find('/') == std::string::npos) {
        if (const fs::path self = fs::read_symlink("/proc/self/exe", ec); !ec) {
            return self.parent_path();
        }
    }
    return fs::weakly_canonical(fs::absolute(executablePath)).parent_path();
}

// Folders that cannot be resolved count as different, so each keeps its own lock.
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code errorA;
    std::error_code errorB;
    // Links and dots are resolved before comparing, so \"data\" and \"./data\" are the same
    // folder. The weak form also accepts a path whose last parts do not exist yet.
    const fs::path resolvedA = fs::weakly_canonical(fs::absolute(a), errorA);
    const fs::path resolvedB = fs::weakly_canonical(fs::absolute(b), errorB);
    return !errorA && !errorB && resolvedA == resolvedB;
}

int RunSim(const std::vector<std::string>& args, const std::string& executablePath, std::ostream& out,
           std::ostream& err, const HostSound& sound) {
    std::string error;
    auto options = SimOptions::Parse(args, &error);
    // Paths are checked only once the options have parsed. Both steps report through the same
    // string, so an empty one means that neither found a problem.
    if (options) {
        using Use = PathArgs::Use;
        error = PathArgs::Problem({{"--prefs", options->prefs, Use::StoreFile},
                                   {"--data-dir", options->dataDir, Use::WrittenFolder},
                                   {"--assets", options->assets, Use::ReadFolder}});
    }
    if (!options || !error.empty()) {
        err << "velna-torvik sim: " << error << "\n" << SimOptions::Usage();
        return GameSetup::kExitUsage;
    }
    return SimRunner(*options, ExecutableDir(executablePath), sound).Run(out, err);
}

// The last frame's snapshot as sim would print it, so a windowed run can be compared with its replay.
int WriteSnapshot(const std::string& path, const Engine& engine, const OfflineAnalytics& analytics,
                  AudioJournal& journal, std::ostream& err) {
    const auto snapshot =
        Snapshot::Take(engine, Time::frameCount - 1, false, analytics.Events(), journal.TakeStarted());
    if (!TextFile::WriteAtomically(path, snapshot.dump() + "\n")) {
        err << "velna-torvik: --snapshot: cannot write " << path << "\n";
        return GameSetup::kExitUsage;
    }
    return GameSetup::kExitOk;
}

// The board `edit` opens: a new one, or the level file named; a file that holds no level is refused as
// `--level-file` refuses it.
std::optional<EditorBoard> BoardToEdit(const std::optional<std::string>& file, std::ostream& err) {
    if (!file) {
        return EditorBoard();
    }
    std::string error;
    auto board = EditorBoard::FromFile(*file, &error);
    if (!board) {
        err << "velna-torvik edit: " << PlainText::Printable(*file) << ": " << error << "\n";
    }
    return board;
}

// The editor as the first scene.
int StartEditor(Engine& engine, EditorBoard board) {
    // A named object, so that it lives to the end of the function: opening the editor and looking
    // for its scene both happen inside this engine's play state.
    const PlayState::Scope inside(engine.State());
    EditorSession::Edit(std::move(board), "");
    // Success is read from the engine: with no active scene after the call, the editor did not
    // open.
    return engine.ActiveScene() ? GameSetup::kExitOk : GameSetup::kExitUsage;
}

// `edit` with what follows it as the window's options; `editFile` is set to the level file named first.
std::vector<std::string> EditArgs(const std::vector<std::string>& args, std::optional<std::string>* editFile) {
    // The first argument is the word `edit` itself, so the caller must have checked that there is
    // one.
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // Only the argument straight after `edit` can be the file. `edit my.json --prefs p.json` gives
    // my.json and leaves two options, while `edit --prefs p.json` leaves the file unset and opens
    // a new level.
    if (!rest.empty() && !rest.front().starts_with("--")) {
        *editFile = rest.front();
        rest.erase(rest.begin());
    }
    return rest;
}

// Plays or edits in a window, from the options to the files written after it closes. With `edit`
// set, that board opens in the editor in place of the first game scene, and all else stays the
// same.
int RunWindow(const std::vector<std::string>& args, const std::string& executablePath, std::ostream& out,
              std::ostream& err, const CommandLine::WindowRunner& window, const HostSound& sound,
              std::optional<EditorBoard> edit = std::nullopt) {
    std::string error;
    auto options = PlayOptions::Parse(args, &error);
    if (options) {
        using Use = PathArgs::Use;
        error = PathArgs::Problem({{"--screenshot", options->screenshot, Use::WrittenFile},
                                   {"--record", options->record, Use::WrittenFile},
                                   {"--snapshot", options->snapshot, Use::WrittenFile},
                                   {"--prefs", options->prefs, Use::StoreFile},
                                   {"--data-dir", options->dataDir, Use::WrittenFolder},
                                   {"--assets", options->assets, Use::ReadFolder}});
    }
    if (!options || !error.empty()) {
        err << "velna-torvik: " << error << "\n" << PlayOptions::Usage();
        return GameSetup::kExitUsage;
    }
    std::ostringstream scriptError;
    // Without a script an empty player stands in, so a missing value here means only that loading
    // failed, and the window can be handed a player in both cases.
    auto script = options->script.empty() ? ScriptPlayer() : ScriptPlayer::Load(options->script, scriptError);
    if (!script) {
        err << "velna-torvik: " << scriptError.str() << PlayOptions::Usage();
        return GameSetup::kExitUsage;
    }
    // Tested after the options and the script, so mistakes in those are reported even by a build
    // without a window, and before the locks, so such a build takes none.
    if (!window) {
        err << "velna-torvik: this build has no game window; `velna-torvik sim` runs the game headless\n";
        return kExitNoWindow;
    }
    const fs::path dataDir = options->dataDir.empty() ? Prefs::DefaultDataDir() : fs::path(options->dataDir);
    const DataFolderLock lock(dataDir);  // held until the window closes, taken before anything is read
    // Without --prefs the preferences stay in the default folder even when --data-dir moves the rest;
    // a copy writes them only while it holds that folder's lock too.
    const bool prefsInDefaultFolder = options->prefs.empty() && !SameFolder(dataDir, Prefs::DefaultDataDir());
    // The second lock is taken only when the preferences lie in another folder than the rest of
    // the data; otherwise this one stays empty. Both locks are declared before the preferences and
    // the engine, so they are released after those are destroyed.
    const DataFolderLock prefsLock =
        prefsInDefaultFolder ? DataFolderLock(Prefs::DefaultDataDir()) : DataFolderLock();
    // The access must come from the lock that covers the file. With only --data-dir given, the
    // preferences stay in the default folder and follow its own lock; with neither option one lock
    // covers everything; with --prefs the named file follows the data folder's lock.
    Prefs prefs(options->prefs.empty() ? Prefs::DefaultDataDir() / "prefs.json" : fs::path(options->prefs),
                prefsInDefaultFolder ? prefsLock.Access() : lock.Access());
    const int level = options->level.value_or(1);  // a level file alone plays as level 1
    // Naming a level or a level file goes straight to the board. With neither, `level` is still 1,
    // but 0 is passed on below when the first scene is chosen.
    const bool atBoard = options->level || !options->levelFile.empty();
    // Stored back into the options because both the engine's setup and the window read the seed
    // from there.
    options->seed = options->seed.value_or(std::random_device{}());  // a recording names the seed it played
    Engine engine;
    const OfflineAnalytics& analytics = GameSetup::Configure(
        engine, {level, options->levelFile, *options->seed, options->assets, options->ads, options->language},
        ExecutableDir(executablePath), std::move(prefs), dataDir, lock.Access());
    const std::string firstScene = GameScenes::FirstScene(atBoard ? level : 0);
    AudioJournal* journal = sound.Install(engine, options->audioOut, options->sound, err);
    // Without a journal the run ends here, before any scene has started.
    if (!journal) {
        return GameSetup::kExitUsage;
    }
    // The board is moved into the editor, so `edit` must not be read for its contents after this.
    const int started =
        edit ? StartEditor(engine, std::move(*edit)) : GameSetup::StartScene(engine, level, firstScene, err);
    if (started != GameSetup::kExitOk) {
        return started;
    }
    const int code = window(engine, *script, *options, out, err);
    // The mix is written even when the window ended with an error, and failing to write it
    // replaces the window's exit code.
    if (!HostSound::WriteMix(engine, options->audioOut, err)) {
        return GameSetup::kExitUsage;
    }
    // The snapshot is written only after a run that ended well, so a failed run keeps its own exit
    // code.
    if (code != GameSetup::kExitOk || options->snapshot.empty()) {
        return code;
    }
    return WriteSnapshot(options->snapshot, engine, analytics, *journal, err);
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: velna-torvik [options]          the game window (velna-torvik --help lists the options)\n"
           "       velna-torvik sim [options]      headless simulation, JSON Lines on stdout\n"
           "       velna-torvik edit [FILE]        the level editor, on a new level or on a level file\n"
           "       velna-torvik check-level FILE   a level file's faults and the bot's games on it\n"
           "       velna-torvik bench              timings of the hot paths as one JSON object\n"
           "       velna-torvik icon PATH          the 256 x 256 application icon as a PNG\n";
}

// Picks the mode by the first argument. `sim`, `check-level` and `edit` pass on whatever follows
// them, while `bench`, `icon`, `--help` and `--version` match only with the exact number of
// arguments. Anything else, such as `bench` with an extra word, goes to the window's option
// parser.
int CommandLine::Run(const std::vector<std::string>& args, const std::string& executablePath,
                     std::ostream& out, std::ostream& err, const WindowRunner& window, const HostSound& sound) {
    if (!args.empty() && args[0] == "sim") {
        return RunSim({args.begin() + 1, args.end()}, executablePath, out, err, sound);
    }
    if (!args.empty() && args[0] == "check-level") {
        return CheckLevel::Run({args.begin() + 1, args.end()}, ExecutableDir(executablePath), out, err);
    }
    if (!args.empty() && args[0] == "edit") {
        std::optional<std::string> editFile;
        const std::vector<std::string> rest = EditArgs(args, &editFile);
        // The level is read before the window's options are looked at, so a file that holds no
        // level decides the exit code even when the options are wrong too.
        auto board = BoardToEdit(editFile, err);
        return board ? RunWindow(rest, executablePath, out, err, window, sound, std::move(board))
                     : GameSetup::kExitLevel;
    }
    if (args.size() == 1 && args[0] == "bench") {
        return BenchRunner::Run(out, Assets::FindRoot(ExecutableDir(executablePath), {}));
    }
    if (args.size() == 2 && args[0] == "icon") {
        return IconPainter::Save(args[1], err);
    }
    if (args.size() == 1 && args[0] == "--help") {
        out << "Velna Torvik 3D: capture the board, dodge the balls.\n"
            << Usage() << PlayOptions::Usage() << SimOptions::Usage();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "velna-torvik " << kVersion << "\n";
        return 0;
    }
    return RunWindow(args, executablePath, out, err, window, sound);
}
