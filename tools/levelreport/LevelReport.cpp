/*
 * Turns a list of finished games into a Markdown report with one table by decade and one by level,
 * and names the levels that were won too rarely. Every figure is worked out from the stored
 * results on request: OfLevels selects and sorts the games, GameMeans averages them, and the row
 * methods format the outcome. Ranges without games leave no row, so a report on part of the levels
 * has no empty lines in its tables.
 */
#include "LevelReport.h"

#include "app/GameMeans.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <sstream>

namespace {
std::string Fixed(float value, int digits) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(digits) << value;
    return out.str();
}

std::string Outcome(const GameResult& g) {
    if (!g.played) {
        return "error";
    }
    return g.won ? Fixed(g.winTime, 1) + " s" : "lost";
}

// The map iterates in key order, so the same enemies give the same text each time, such as "2
// ball, 1 harvester".
std::string EnemyList(const std::map<std::string, int>& enemies) {
    std::string text;
    for (const auto& [kind, count] : enemies) {
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
    }
    return text.empty() ? "none" : text;
}
}  // namespace

// Both ends are included. Sorting by level and then seed lets callers rely on the order whatever
// order the games were passed in.
std::vector<GameResult> LevelReport::OfLevels(int first, int last) const {
    std::vector<GameResult> games;
    std::copy_if(results.begin(), results.end(), std::back_inserter(games),
                 [first, last](const GameResult& g) { return g.level >= first && g.level <= last; });
    std::sort(games.begin(), games.end(), [](const GameResult& a, const GameResult& b) {
        return a.level != b.level ? a.level < b.level : a.seed < b.seed;
    });
    return games;
}

std::vector<GameResult> LevelReport::OfLevel(int level) const {
    return OfLevels(level, level);
}

// Gives 0 when there are no results, and the loops that count up to it then do nothing.
int LevelReport::LastLevel() const {
    int last = 0;
    for (const GameResult& g : results) {
        last = std::max(last, g.level);
    }
    return last;
}

std::string LevelReport::LevelRow(int level) const {
    const std::vector<GameResult> games = OfLevel(level);
    if (games.empty()) {
        return {};
    }
    const GameMeans m = GameMeans::Of(games);
    std::string seedsText;
    for (const GameResult& g : games) {
        seedsText += (seedsText.empty() ? "" : " / ") + Outcome(g);
    }
    // Open area and enemies come from the game with the lowest seed and stand for the whole level.
    const GameResult& first = games.front();
    // Win time and stars show a dash when no game was won, because those means cover won games
    // only.
    return "| " + std::to_string(level) + " | " + std::to_string(m.wins) + "/" + std::to_string(m.games) +
           " | " + seedsText + " | " + (m.wins ? Fixed(m.winTime, 1) : "-") + " | " + Fixed(m.livesUsed, 1) +
           " | " + (m.wins ? Fixed(m.stars, 1) : "-") + " | " + std::to_string(first.openArea) + " | " +
           EnemyList(first.enemies) + " |\n";
}

std::string LevelReport::DecadeRow(int first, int last) const {
    const GameMeans m = GameMeans::Of(OfLevels(first, last));
    // The means are taken before this check, so here GameMeans also receives an empty list and has
    // to report 0 games for it.
    if (m.games == 0) {
        return {};
    }
    return "| " + std::to_string(first) + "-" + std::to_string(last) + " | " + std::to_string(m.wins) + "/" +
           std::to_string(m.games) + " | " + (m.wins ? Fixed(m.winTime, 1) : "-") + " | " +
           Fixed(m.livesUsed, 2) + " | " + (m.wins ? Fixed(m.stars, 2) : "-") + " |\n";
}

std::string LevelReport::Markdown() const {
    std::string text =
        "# Levels as the bot plays them\n\n"
        "Written by `make levels-report`: the built-in bot (`velna-torvik sim --bot`) plays every level on "
        "seeds 1 to " +
        std::to_string(seeds) +
        ". Per seed: the time to win, or \"lost\". Lives used count every death, time and stars are over "
        "the games won. Open area is the level's starting empty cells; the enemies are those on the board at "
        "the start (bombs drop later).\n\n"
        "## By decade\n\n"
        "| Levels | Won | Mean time to win (s) | Mean lives used | Mean stars |\n"
        "|---|---|---|---|---|\n";
    const int last = LastLevel();
    // Decades start at 1, 11, 21 and so on, and the last one is cut at the highest level played:
    // 25 levels give 1-10, 11-20 and 21-25. If play began at level 15, the row is still labelled
    // 11-20 but holds only the games from 15 on.
    for (int first = 1; first <= last; first += 10) {
        text += DecadeRow(first, std::min(last, first + 9));
    }
    text +=
        "\n## Per level\n\n"
        "| Level | Won | Seeds | Mean time to win (s) | Mean lives used | Mean stars | Open area | Enemies "
        "|\n"
        "|---|---|---|---|---|---|---|---|\n";
    for (int level = 1; level <= last; ++level) {
        text += LevelRow(level);
    }
    return text;
}

std::vector<int> LevelReport::LevelsBelow(int needed) const {
    std::vector<int> levels;
    for (int level = 1; level <= LastLevel(); ++level) {
        const std::vector<GameResult> games = OfLevel(level);
        // Levels without games are left out; they would otherwise count as zero wins. With 3
        // needed, a level won on 2 seeds is listed.
        if (!games.empty() && GameMeans::Of(games).wins < needed) {
            levels.push_back(level);
        }
    }
    return levels;
}
