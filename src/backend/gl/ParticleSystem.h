#pragma once

#include "platform/Color.h"
#include "platform/Vec.h"

#include <cstdint>
#include <string>
#include <vector>

struct Particle {
    Vec3 position;
    float size = 0;
    Color color;  // premultiplied; alpha 0 adds light
};

// The particles of one burst at one moment: a pure function of the burst's kind, its object id (the seed),
// its age and lifetime, so a paused game and a screenshot show the same sparks. Nothing outlives the burst.
class ParticleSystem {
public:
    static void Emit(const std::string& kind, uint64_t id, float age, float lifetime, const Vec3& origin,
                     const Color& material, std::vector<Particle>& out);
};
