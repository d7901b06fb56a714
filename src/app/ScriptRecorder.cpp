/*
 * Writes input to a script file as the game runs. The calls go Open, Header, then for every frame
 * any number of Record calls followed by one EndFrame. Record only queues; EndFrame writes the
 * frame's lines, rewrites the frame count inside the header and flushes, so the file on disk stays
 * replayable between frames.
 */
#include "app/ScriptRecorder.h"

#include "app/PlayOptions.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace fs = std::filesystem;

namespace {
// A path as a shell reads it back: bare when it is plain, else in single quotes.
std::string ShellWord(const std::string& word) {
    // An empty word is not plain: bare, it would vanish from the command line, so it comes out as
    // a pair of quotes.
    const bool plain = !word.empty() && word.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789_-./+=:,@%") == std::string::npos;
    if (plain) {
        return word;
    }
    std::string quoted = "'";
    for (const char c : word) {
        // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
        // added and a new quote opened: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
}  // namespace

std::unique_ptr<ScriptRecorder> ScriptRecorder::Open(const fs::path& path, std::ostream& err) {
    auto recorder = std::make_unique<ScriptRecorder>(path);
    // Truncates, so an earlier recording at this path is lost as soon as the file opens.
    recorder->file.open(path, std::ios::out | std::ios::trunc);
    if (!recorder->file) {
        err << "velna-torvik: --record: cannot write " << path.string() << ": " << std::strerror(errno)
            << "\n";
        return nullptr;
    }
    return recorder;
}

void ScriptRecorder::WriteFrameCount() {
    // Until Header has run there is no field to fill in.
    if (framesAt < 0) {
        return;
    }
    const std::string count = std::to_string(frame);
    file.seekp(framesAt);
    // Padded to the full field so the overwrite never shifts or eats the text behind it: 42 is
    // written with ten spaces after it.
    file << count << std::string(kFramesField - count.size(), ' ');
    // Back to the end, or the next frame's lines would overwrite the header.
    file.seekp(0, std::ios::end);
}

std::string ScriptRecorder::ReplayOptions(const PlayOptions& played, int width, int height) {
    std::string options;
    if (played.level) {
        options += "--level " + std::to_string(*played.level) + " ";
    }
    if (!played.levelFile.empty()) {
        options += "--level-file " + ShellWord(played.levelFile) + " ";
    }
    if (!played.assets.empty()) {
        options += "--assets " + ShellWord(played.assets) + " ";
    }
    if (!played.ads) {
        options += "--ads off ";  // the ads load on the frame clock, so they replay too
    }
    // Always written, as 1 when the options hold no seed, so the replay command names its seed
    // outright.
    options += "--seed " + std::to_string(played.seed.value_or(1)) + " ";
    return options + "--size " + std::to_string(width) + "x" + std::to_string(height);
}

void ScriptRecorder::Header(const std::string& simOptions) {
    file << "# Input recorded by the game window. It replays with\n"
         << "#   velna-torvik sim " << simOptions << " --frames ";
    // Remembers where the blank field starts, for WriteFrameCount to return to.
    framesAt = file.tellp();
    file << std::string(kFramesField, ' ') << " --script " << ShellWord(path.string()) << "\n"
         << "# sim starts from a fresh profile (help already seen) and an empty data directory, without\n"
         << "# sound; a run that began from other preferences or records replays with --prefs and\n"
         << "# --data-dir copies of them. Touches are in the drawable pixels of --size, y up; presses on\n"
         << "# buttons are click lines. Each frame has its real frame time, as the window stepped it.\n";
    file.flush();
}

void ScriptRecorder::Record(const SimCommand& command) {
    pending.push_back(command);
}

void ScriptRecorder::EndFrame(float dt) {
    SimCommand step = SimCommand::Of(SimCommand::Kind::Dt);
    step.frame = frame;
    step.seconds = dt;
    file << SimScript::Format(step) << "\n";
    for (SimCommand& command : pending) {
        // The recorder's own frame number replaces whatever the command carried, so the script
        // counts from 0 at the first recorded frame.
        command.frame = frame;
        file << SimScript::Format(command) << "\n";
    }
    pending.clear();
    ++frame;
    // Comes after the increment because the header wants a count, not an index: once frame 0 is
    // written it says 1.
    WriteFrameCount();
    file.flush();
}
