#pragma once

#include <functional>
#include <string>

// The games-services platform: local sign-in and a leaderboard.
class GamesServices {
public:
    virtual ~GamesServices() = default;
    virtual void SignIn(std::function<void(bool success)> onDone) = 0;
    virtual void ReportScore(int score, const std::string& leaderboardId, std::function<void(bool)> onDone) = 0;
    virtual void ShowLeaderboard() = 0;
};
