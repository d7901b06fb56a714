#pragma once

#include "app/SimScript.h"
#include "platform/Engine.h"
#include "platform/TempDirectory.h"

#include <string>
#include <vector>

class OfflineAnalytics;
class SoakDriver;

// One long headless run from the board of a level, as `sim` would set it up, with a driver at the
// controls and every frame checked.
class SoakRun {
public:
    // `smallRoom` plays the first level in a small open room without enemies, so that even random
    // input wins it and reaches the panels that only a won level shows. `startScene` starts elsewhere
    // than the level's board.
    SoakRun(int level, bool smallRoom, unsigned seed, const std::string& startScene = {});

    // Up to a few of the broken rules, each with the level it started on and its frame.
    std::vector<std::string> Play(SoakDriver& driver, long frames);

    // The frames the run spent in the level editor.
    long EditorFrames() const { return editorFrames; }

    // The room: file codes of a level that one straight trail wins.
    static std::vector<int> SmallRoom();

private:
    static constexpr size_t kMaxReports = 5;

    // Adds a driver's commands, swipes expanded into touches, to the ones still to come.
    void Queue(const std::vector<SimCommand>& commands);
    void ApplyDue(long frame);

    int level;
    TempDirectory dataDir;
    Engine engine;
    const OfflineAnalytics* analytics = nullptr;
    std::vector<SimCommand> pending;
    std::string startError;
    long editorFrames = 0;
};
