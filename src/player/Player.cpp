#include "player/Player.h"

#include <array>

const char* Player::StateName(STATE state) {
    static constexpr std::array<const char*, 12> kNames{
        "cmIdle",     "cmMoveLeft",     "cmMoveRight",      "cmMoveUp",          "cmMoveDown", "cmDestruction",
        "cmBorning",  "cmAwaitBorning", "cmLevelCompleted", "cmGameOverPrepare", "cmGameOver", "cmGameCompleted"};
    const auto index = static_cast<size_t>(state);
    return index < kNames.size() ? kNames[index] : "unknown";
}

void Player::ResetStatics() {
    TimeLeft = 0;
    TimeTotal = 0;
    Score = 0;
    State = cmIdle;
}

void Player::Reset() {
    TitTokPaused = false;
    AlreadyCollided = false;
    TimeLeft = 60;
    TimeTotal = 0;
}
