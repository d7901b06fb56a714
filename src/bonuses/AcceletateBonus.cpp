/*
 * Gives the shared player speed 1.25 for 10, then plays the apply clips.
 */
#include "bonuses/AcceletateBonus.h"

#include "player/Player.h"

void AcceletateBonus::Get() {
    Player::PlayerSpeed->GetBonus(1.25f, 10);
    PlayApplyClips();
}
