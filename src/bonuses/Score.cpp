/*
 * Adds 100 to the shared score bonus, then plays the apply clips.
 */
#include "bonuses/Score.h"

#include "player/Player.h"

void Score::Get() {
    Player::PlayerScoreBonus->GetBonus(100);
    PlayApplyClips();
}
