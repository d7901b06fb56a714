#pragma once

#include "platform/Template.h"

#include <string>
#include <vector>

// Particle bursts of a board scene: trail pieces, the cutter's explosion, pickup bursts, debris, fireworks.
struct EffectTemplates {
    Template trailPiece;
    Template explosion;
    Template pickupBurst;
    Template debris;
    std::vector<Template> fireworks;

    static EffectTemplates Make();
    static Template MakeEffect(const std::string& kind, float lifetime);
};
