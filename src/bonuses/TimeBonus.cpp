/*
 * Adds 10 to the shared player time, then plays the apply clips.
 */
#include "bonuses/TimeBonus.h"

#include "player/Player.h"

void TimeBonus::Get() {
    Player::PlayerTime->GetBonus(10);
    PlayApplyClips();
}
