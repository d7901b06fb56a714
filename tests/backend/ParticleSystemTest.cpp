/*
 * Checks what ParticleSystem::Emit gives for each kind of effect at chosen ids and ages. Emit
 * fills a vector it is handed and is called without an instance, so a test compares two moments or
 * two bursts simply by asking twice. Positions show that a burst repeats, summed light that it
 * fades, and heights that it stays above the ground.
 */
#include "backend/gl/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
const char* const kKinds[] = {"trailPiece",  "explosion",    "pickupBurst", "debris",
                              "fireworkRed", "fireworkGold", "fireworkBlue"};

std::vector<Particle> At(const std::string& kind, uint64_t id, float age, float lifetime) {
    std::vector<Particle> out;
    ParticleSystem::Emit(kind, id, age, lifetime, {10, 1, 10}, {0.5f, 0.4f, 0.3f}, out);
    return out;
}

// Weights brightness by size, so a burst loses light when its particles darken, shrink or drop out
// of the list.
float Light(const std::vector<Particle>& particles) {
    float sum = 0;
    for (const Particle& p : particles) {
        sum += (p.color.r + p.color.g + p.color.b) * p.size;
    }
    return sum;
}
}  // namespace

TEST(ParticleSystem, ABurstIsAFunctionOfItsIdAndAge) {
    for (const char* kind : kKinds) {
        const auto a = At(kind, 7, 0.9f, 4);
        const auto b = At(kind, 7, 0.9f, 4);
        ASSERT_EQ(a.size(), b.size()) << kind;
        ASSERT_FALSE(a.empty()) << kind;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].position, b[i].position) << kind;
        }
        EXPECT_NE(At(kind, 8, 0.9f, 4)[0].position, a[0].position)
            << kind << ": other bursts scatter otherwise";
    }
}

TEST(ParticleSystem, BurstsFadeAndEndWithinTheirLifetimeAboveTheGround) {
    for (const char* kind : kKinds) {
        const float lifetime = 3;
        // The end is exclusive: at age 3 of 3 the burst is already empty.
        EXPECT_TRUE(At(kind, 3, lifetime, lifetime).empty()) << kind;
        EXPECT_TRUE(At(kind, 3, lifetime + 1, lifetime).empty()) << kind;
        EXPECT_TRUE(At(kind, 3, -0.1f, lifetime).empty()) << kind;
        EXPECT_GT(Light(At(kind, 3, 1.0f, lifetime)), Light(At(kind, 3, 2.2f, lifetime))) << kind;
        for (float age = 0; age < lifetime; age += 0.25f) {
            for (const Particle& p : At(kind, 3, age, lifetime)) {
                EXPECT_GE(p.position.y, 0.0f) << kind << " at " << age;
            }
        }
    }
}
