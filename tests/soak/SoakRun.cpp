/*
 * Sets up an engine for one level and plays it for a number of frames. On each frame the driver's
 * commands are queued, those due are applied, the engine steps a sixtieth of a second, and
 * SoakWatch then checks the result. A failed start is kept in startError and becomes the only
 * report Play returns.
 */
#include "soak/SoakRun.h"

#include "app/GameSetup.h"
#include "app/ScriptPlayer.h"
#include "editor/EditorSession.h"
#include "platform/TextFile.h"
#include "services/OfflineAnalytics.h"
#include "soak/SoakDriver.h"
#include "soak/SoakWatch.h"
#include "support/BoardFixture.h"

#include <algorithm>
#include <sstream>

namespace fs = std::filesystem;

namespace {
Prefs SeenHelp() {
    Prefs prefs;
    prefs.SetInt("ShowHelp", 1);
    return prefs;
}
}  // namespace

SoakRun::SoakRun(int startLevel, bool smallRoom, unsigned seed, const std::string& startScene)
    : level(startLevel) {
    GameStart start{level, {}, seed, VELNA_SOURCE_ASSETS, true, {}};
    if (smallRoom) {
        // The file lives in the run's own temporary directory, a member declared before the engine
        // and so removed after the engine is gone.
        start.levelFile = (dataDir.Path() / "room.json").string();
        TextFile::WriteAtomically(start.levelFile, BoardFixture::ToJson(SmallRoom()));
    }
    // A fresh profile shows the help at once; every other run starts as a player who has seen it.
    Prefs prefs = level % 2 == 0 ? SeenHelp() : Prefs();
    analytics = &GameSetup::Configure(engine, start, fs::path(VELNA_EXECUTABLE).parent_path(),
                                      std::move(prefs), dataDir.Path());
    std::ostringstream err;
    if (GameSetup::StartScene(engine, level, startScene, err) != GameSetup::kExitOk) {
        startError = "level " + std::to_string(level) + " did not start: " + err.str();
    }
}

std::vector<int> SoakRun::SmallRoom() {
    constexpr int kW = 64;
    constexpr int kH = 48;
    std::vector<int> codes(kW * kH, 1);
    // Cells are stored column by column, so (18, 3) is at 18 * 48 + 3 = 867. The opened room is 29
    // columns by 14 rows, with code 1 all around it.
    for (int x = 18; x <= 46; ++x) {
        for (int y = 3; y <= 16; ++y) {
            codes[static_cast<size_t>(x * kH + y)] = 0;
        }
    }
    return codes;
}

std::vector<std::string> SoakRun::Play(SoakDriver& driver, long frames) {
    if (!startError.empty()) {
        return {startError};
    }
    SoakWatch watch(analytics->Events());
    std::vector<std::string> reports;
    // The limit is tested between frames, so a last frame with several broken rules can take the
    // list past it.
    for (long frame = 0; frame < frames && reports.size() < kMaxReports; ++frame) {
        Queue(driver.CommandsFor(engine, frame));
        ApplyDue(frame);
        engine.Step(1.0f / 60.0f);
        editorFrames += engine.ActiveScene()->Name().starts_with(EditorSession::kSceneName) ? 1 : 0;
        for (const std::string& broken : watch.AfterFrame(engine)) {
            reports.push_back("level " + std::to_string(level) + ", frame " + std::to_string(frame) + ": " +
                              broken);
        }
    }
    return reports;
}

void SoakRun::Queue(const std::vector<SimCommand>& commands) {
    const auto expanded = SimScript::ExpandSwipes(commands);
    pending.insert(pending.end(), expanded.begin(), expanded.end());
    // The sort must be stable: commands for the same frame keep the order in which they were
    // queued. ApplyDue relies on the queue being sorted by frame.
    std::ranges::stable_sort(pending, {}, &SimCommand::frame);
}

void SoakRun::ApplyDue(long frame) {
    // Everything before the first later command is due; when none is later, the whole queue is
    // taken.
    const auto due = std::ranges::find_if(pending, [frame](const SimCommand& c) { return c.frame > frame; });
    ScriptPlayer(std::vector<SimCommand>(pending.begin(), due)).ApplyFrame(engine, frame);
    pending.erase(pending.begin(), due);
}
