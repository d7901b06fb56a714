/*
 * Draws one effect when the cutter takes the pickup, then plays its clip and removes it. It
 * handles the touch itself and leaves the inherited Get empty, so a pickup of this kind placed in
 * `Cache` would give nothing.
 */
#include "bonuses/RandomBonus.h"

#include "bonuses/BonusPrototype.h"
#include "platform/Random.h"
#include "player/Player.h"
#include "presentation/AudioManager.h"

void RandomBonus::OnTouch(GameObject& other) {
    if (!CanBeTakenBy(other)) {
        return;
    }
    DrawEffect();
    AudioManager::Play(applyClip, GetTransform().position);
    Destroy();
}

void RandomBonus::DrawEffect() {
    switch (Random::Range(0, 6)) {
    case 0: Player::CameraSlope->GetBonus(1); break;
    case 1:
        Player::PlayerSpeed->GetBonus(0.5f, 10);
        AudioManager::Play(addPlayerSlowClip, GetTransform().position);
        break;
    default: {
        const auto k = static_cast<size_t>(Random::Range(0, 4));
        // An index past the end gives no effect, yet the pickup is still used up.
        if (k < Cache.size()) {
            ApplyCached(Cache[k]);
        }
        break;
    }
    }
}

void RandomBonus::ApplyCached(const Template& kind) const {
    // Templates are recipes: the effect comes from a pickup built off the board, at this one's spot.
    const BonusPrototype prototype(GetEngine(), kind, GetTransform().position);
    if (Bonus* pickup = prototype.Pickup()) {
        // Get also plays that pickup's own clips, which is why it was built at this position.
        pickup->Get();
    }
}
