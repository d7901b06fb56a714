#pragma once

#include "editor/EditorBoard.h"

#include <functional>

class Engine;

// A scene that holds only the verdict panel, at the right of the window as an editor would place it,
// testing the board `board` gives.
struct VerdictPanelScene {
    static constexpr const char* kName = "VerdictPanelScene";
    static void Register(Engine& engine, std::function<EditorBoard()> board);
    // A small open field with two balls in it: the bot wins it in a few seconds.
    static EditorBoard QuickBoard();
};
