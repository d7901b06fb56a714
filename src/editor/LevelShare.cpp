/*
 * Hands a board's share record to the host, and keeps at most one arrival in the engine's state,
 * where a later Arrive replaces one still waiting.
 */
#include "editor/LevelShare.h"

#include "platform/AppServices.h"
#include "platform/Engine.h"
#include "services/LocalizationReader.h"

bool LevelShare::Offer(Engine& engine, const EditorBoard& board) {
    AppServices* app = engine.GetApp();
    return app && app->ShareLevel(ShareCode::Record(board));
}

std::string LevelShare::OfferAndSay(Engine& engine, const EditorBoard& board) {
    return Offer(engine, board) ? LocalizationReader::Translate("ShareDone", "Link copied")
                                : LocalizationReader::Translate("ShareUnavailable", "Cannot share here");
}

void LevelShare::Arrive(Engine& engine, Arrival arrival) {
    engine.State().Get<PlayPart>().waiting = std::move(arrival);
}

std::optional<LevelShare::Arrival> LevelShare::Take(Engine& engine) {
    std::optional<Arrival> taken;
    // Swapping with an empty optional empties the slot; a plain move would leave it holding a
    // moved-from arrival.
    taken.swap(engine.State().Get<PlayPart>().waiting);
    return taken;
}
