/*
 * Adds one to the shared player life, then plays the apply clips.
 */
#include "bonuses/LifeBonus.h"

#include "player/Player.h"

void LifeBonus::Get() {
    Player::PlayerLife->GetBonus(1);
    PlayApplyClips();
}
