#pragma once

#include <functional>

#include "editor/EditorBoard.h"
#include "platform/VerdictService.h"

class Engine;
class Scene;

// A scene that holds only the verdict panel, at the right of the window as an editor would place it,
// testing the board `board` gives.
struct VerdictPanelScene {
    static constexpr const char* kName = "VerdictPanelScene";
    static void Register(Engine& engine, std::function<EditorBoard()> board);
    // Gives the scene's engine a verdict service that has this report in the moment it is asked.
    static void Serve(Scene& scene, VerdictService::Report report);
    // Serves the report and presses the panel's button: the panel shows the outcome, every line of it.
    static void ShowReport(Scene& scene, VerdictService::Report report);
    // A small open field with two balls in it: the bot wins it in a few seconds.
    static EditorBoard QuickBoard();
};
