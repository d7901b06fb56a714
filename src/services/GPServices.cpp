/*
 * Keeps one live sign-in component, authenticates the player and sends scores to the leaderboard.
 * Both platform answers come through callbacks that test a Ref before writing to the component.
 */
#include "services/GPServices.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/GameSettings.h"

void GPServices::OnCreate() {
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        // A later component removes its whole game object, not just itself; the first keeps
        // `instance`.
        GetScene().Destroy(Object());
    }
}

void GPServices::OnBegin() {
    GamesServices* games = GetEngine().GetGamesServices();
    if (!games) {
        return;
    }
    games->Authenticate([self = Ref<GPServices>(this)](bool success, const std::string&) {
        if (self) {
            self->Connected = success;
        }
    });
}

bool GPServices::ReportScore(int Score) {
    // Cleared first so an earlier success isn't returned for this score. A late answer still lands
    // in Result.
    Result = false;
    if (GamesServices* games = GetEngine().GetGamesServices()) {
        games->ReportScore(Score, GameSettings::Current().leaderboardId,
                           [self = Ref<GPServices>(this)](bool success) {
                               if (self) {
                                   self->Result = success;
                               }
                           });
    }
    return Result;
}
