#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "editor/EditorBoard.h"
#include "editor/ShareCode.h"

class Engine;

// Levels passed between players as links. Outgoing, the host makes the link (the page puts it in its
// address and copies it, the desktop copies it); incoming, the host reads one and leaves what it held
// here until level select offers it.
class LevelShare {
public:
    // What an opened link held: a board, or why it holds none.
    struct Arrival {
        std::optional<EditorBoard> board;
        ShareCode::Problem problem{};
        std::filesystem::path dataFolder;  // where keeping it stores it (LevelStore)
    };

    // False where the host cannot share.
    static bool Offer(Engine& engine, const EditorBoard& board);
    // Offers the board and returns what to tell the player of it, in their language: what a "Share"
    // button calls.
    static std::string OfferAndSay(Engine& engine, const EditorBoard& board);
    // A link's board or problem, for the game's next look.
    static void Arrive(Engine& engine, Arrival arrival);
    // The arrival not yet offered, once.
    static std::optional<Arrival> Take(Engine& engine);

private:
    struct PlayPart {
        std::optional<Arrival> waiting;
    };
};
