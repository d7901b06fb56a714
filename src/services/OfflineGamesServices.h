#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/GamesServices.h"

class Engine;
class Scene;

// Games services without a network: the local player is always signed in, every score report
// succeeds (the best per leaderboard is kept for this run), and the leaderboard screen is the game's
// own scores screen in the running scene. Callbacks run before the call returns.
class OfflineGamesServices : public GamesServices {
public:
    // Opens the scores screen of a scene; false when the scene has none.
    using ScoresOpener = std::function<bool(const Scene&)>;

    OfflineGamesServices(Engine& owner, ScoresOpener scoresOpener)
        : engine(owner), openScores(std::move(scoresOpener)) {}

    void Authenticate(SignInDone onDone) override;
    void ReportScore(int score, const std::string& leaderboardId, ReportDone onDone) override;
    void ShowLeaderboard() override;

    // 0 for a leaderboard with no report yet.
    int Best(const std::string& leaderboardId) const;

private:
    Engine& engine;
    ScoresOpener openScores;
    std::map<std::string, int> best;
};
