/*
 * Gives the shared enemy speed 0.5 for 10, then plays the apply clips.
 */
#include "bonuses/SlowBonus.h"

#include "player/Player.h"

void SlowBonus::Get() {
    Player::EnemySpeed->GetBonus(0.5f, 10);
    PlayApplyClips();
}
