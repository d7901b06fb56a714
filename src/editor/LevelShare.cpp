#include "editor/LevelShare.h"

#include "platform/AppServices.h"
#include "platform/Engine.h"

bool LevelShare::Offer(Engine& engine, const EditorBoard& board) {
    AppServices* app = engine.GetApp();
    return app && app->ShareLevel(ShareCode::Record(board));
}

void LevelShare::Arrive(Engine& engine, Arrival arrival) {
    engine.State().Get<PlayPart>().waiting = std::move(arrival);
}

std::optional<LevelShare::Arrival> LevelShare::Take(Engine& engine) {
    std::optional<Arrival> taken;
    taken.swap(engine.State().Get<PlayPart>().waiting);
    return taken;
}
