/*
 * Checks a level file and, when nothing is wrong with it, has the bot play it. Reading errors and
 * the board's own faults collect in one list, and only an empty list leads to games and a summary.
 * The JSON report is printed either way, while a wrong command line gets the usage text on the
 * error stream instead.
 */
#include "app/CheckLevel.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "app/GameSetup.h"
#include "app/LevelVerdict.h"
#include "editor/EditorBoard.h"

namespace {
using Json = nlohmann::json;

// Tenths are all a reader needs, and a float's far digits would only make the output noisy.
Json Tenths(float value) {
    // Widened to double before rounding, so the quotient prints as a short decimal: 12.34 becomes
    // 123.4, then 123, then 12.3.
    return std::round(static_cast<double>(value) * 10) / 10;
}

Json FaultJson(const char* key, const std::string& message, const std::vector<Cell>& cells = {}) {
    // Cells become [x, y] pairs; a fault that names no cells gets an empty array, so the key is
    // present in every fault.
    Json where = Json::array();
    for (const Cell c : cells) {
        where.push_back({c.x, c.y});
    }
    return {{"reason", key}, {"message", message}, {"cells", where}};
}

// The board in the file, or nullopt having put why not into `errors`.
std::optional<EditorBoard> ReadBoard(const std::string& file, Json& errors) {
    std::string error;
    bool readable = false;
    auto board = EditorBoard::FromFile(file, &error, &readable);
    if (!board) {
        // `readable` separates the two ways of failing: contents that are no level, and a file
        // that could not be read at all.
        errors.push_back(FaultJson(readable ? "LevelFaultFormat" : "LevelFaultUnreadable", error));
    }
    return board;
}

Json GamesJson(const LevelVerdict& verdict) {
    Json games = Json::array();
    for (const GameResult& g : verdict.Games()) {
        // A lost game has a null time, so a reader cannot take a zero for a very quick win.
        games.push_back({{"seed", g.seed},
                         {"won", g.won},
                         {"time", g.won ? Tenths(g.winTime) : Json()},
                         {"livesUsed", g.livesUsed},
                         {"stars", g.stars}});
    }
    return games;
}

Json SummaryJson(const LevelVerdict& verdict) {
    const GameMeans& m = verdict.Means();
    // With no win at all the mean time and the mean stars are null, while the mean of lives used
    // is given regardless.
    return {{"won", m.wins},
            {"of", m.games},
            {"meanTimeToWin", m.wins ? Tenths(m.winTime) : Json()},
            {"meanLivesUsed", Tenths(m.livesUsed)},
            {"meanStars", m.wins ? Tenths(m.stars) : Json()},
            {"verdict", verdict.Word()}};
}

std::optional<int> LevelArgument(const std::vector<std::string>& args) {
    if (args.size() == 1) {
        // Zero means that no level was named, which is why an explicit one must be at least 1; the
        // caller then takes the board's own level.
        return 0;
    }
    if (args.size() != 3 || args[1] != "--level") {
        return std::nullopt;
    }
    try {
        size_t used = 0;
        const int level = std::stoi(args[2], &used);
        // The whole argument must be the number: \"3x\" converts to 3 but uses one character of
        // two, so it is refused. Text without a number, or a number too large for an int, throws
        // and is refused below.
        return used == args[2].size() && level >= 1 ? std::optional<int>(level) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

const char* CheckLevel::Usage() {
    return "usage: velna-torvik check-level FILE [--level N]\n"
           "  checks a level file and lets the bot play it on 5 seeds, as level N (default: the lowest\n"
           "  level of the file's theme); one JSON object on stdout, exit 0 when playable, 3 when not\n";
}

int CheckLevel::Run(const std::vector<std::string>& args, const std::filesystem::path& executableDir,
                    std::ostream& out, std::ostream& err) {
    const std::optional<int> level = args.empty() ? std::nullopt : LevelArgument(args);
    if (!level) {
        err << Usage();
        return GameSetup::kExitUsage;
    }
    const std::string& file = args[0];
    Json report{{"file", file}, {"errors", Json::array()}, {"games", Json::array()}, {"summary", nullptr}};
    const std::optional<EditorBoard> board = ReadBoard(file, report["errors"]);
    if (board) {
        for (const LevelFault& fault : board->Faults()) {
            report["errors"].push_back(FaultJson(fault.key, fault.english, fault.cells));
        }
    }
    // Decided only after the faults have been added, since reading errors and board faults both
    // make a level invalid.
    const bool valid = report["errors"].empty();
    report["valid"] = valid;
    if (valid) {
        const LevelVerdict verdict =
            LevelVerdict::Play(file, *level ? *level : board->PlayLevel(), executableDir);
        report["games"] = GamesJson(verdict);
        report["summary"] = SummaryJson(verdict);
    }
    out << report.dump() << "\n";
    return valid ? GameSetup::kExitOk : GameSetup::kExitLevel;
}
