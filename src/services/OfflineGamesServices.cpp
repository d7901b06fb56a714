#include "services/OfflineGamesServices.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/ScoresPanel.h"

void OfflineGamesServices::Authenticate(SignInDone onDone) {
    if (onDone) {
        onDone(true, {});
    }
}

void OfflineGamesServices::ReportScore(int score, const std::string& leaderboardId, ReportDone onDone) {
    int& kept = best[leaderboardId];
    kept = std::max(kept, score);
    if (onDone) {
        onDone(true);
    }
}

void OfflineGamesServices::ShowLeaderboard() {
    const Scene* scene = engine.ActiveScene();
    GameObject* object = scene ? scene->Find(ScoresPanel::kObjectName) : nullptr;
    ScoresPanel* panel = object ? object->GetComponent<ScoresPanel>() : nullptr;
    if (!panel) {
        Log::Warning("no scores screen in this scene");
        return;
    }
    panel->SetOpen(true);
}

int OfflineGamesServices::Best(const std::string& leaderboardId) const {
    const auto it = best.find(leaderboardId);
    return it == best.end() ? 0 : it->second;
}
