/*
 * Answers sign-in and score reports at once from memory, and opens the leaderboard through the
 * function given at construction.
 */
#include "services/OfflineGamesServices.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"

void OfflineGamesServices::Authenticate(SignInDone onDone) {
    if (onDone) {
        onDone(true, {});
    }
}

void OfflineGamesServices::ReportScore(int score, const std::string& leaderboardId, ReportDone onDone) {
    // A new id starts at 0, so a negative score leaves 0; reports of 40, 25 and 60 keep 40, 40 and
    // 60.
    int& kept = best[leaderboardId];
    kept = std::max(kept, score);
    if (onDone) {
        onDone(true);
    }
}

void OfflineGamesServices::ShowLeaderboard() {
    const Scene* scene = engine.ActiveScene();
    if (!scene || !openScores || !openScores(*scene)) {
        Log::Warning("no scores screen in this scene");
    }
}

int OfflineGamesServices::Best(const std::string& leaderboardId) const {
    const auto it = best.find(leaderboardId);
    return it == best.end() ? 0 : it->second;
}
