#pragma once

#include <map>
#include <string>

#include "platform/GamesServices.h"

class Engine;

// Games services without a network: the local player is always signed in, every score report
// succeeds (the best per leaderboard is kept for this run), and the leaderboard screen is the game's
// own scores screen in the running scene. Callbacks run before the call returns.
class OfflineGamesServices : public GamesServices {
public:
    explicit OfflineGamesServices(Engine& engine) : engine(engine) {}

    void Authenticate(SignInDone onDone) override;
    void ReportScore(int score, const std::string& leaderboardId, ReportDone onDone) override;
    void ShowLeaderboard() override;

    // 0 for a leaderboard with no report yet.
    int Best(const std::string& leaderboardId) const;

private:
    Engine& engine;
    std::map<std::string, int> best;
};
