#pragma once

#include <functional>
#include <string>

// The games-services platform: sign-in of the local user, a leaderboard and its screen. Callbacks may
// come before the call returns or later, always on the main thread.
class GamesServices {
public:
    using SignInDone = std::function<void(bool success, const std::string& error)>;
    using ReportDone = std::function<void(bool success)>;

    virtual ~GamesServices() = default;
    virtual void Authenticate(SignInDone onDone) = 0;
    virtual void ReportScore(int score, const std::string& leaderboardId, ReportDone onDone) = 0;
    virtual void ShowLeaderboard() = 0;
};
