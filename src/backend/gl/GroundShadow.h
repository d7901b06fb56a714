#pragma once

#include "backend/gl/SpriteBatch.h"
#include "platform/Color.h"
#include "platform/Vec.h"

#include <array>

// A soft mark lying on the ground, for the sprite batch.
struct GroundMark {
    Vec3 centre;
    float radius;
    Color color;  // premultiplied
    SpriteBatch::Shape shape;
};

// The marks objects leave on what is under them, the raised ground or the floor at `groundY`, so a player
// can judge where they are.
class GroundShadow {
public:
    // A blob shadow of an object of blob `radius` at `p`: it spreads and pales as the object rises.
    static GroundMark Blob(const Vec3& p, float groundY, float radius);
    // Where a falling bomb will land: its shadow gathers and darkens as the bomb falls (`fallen` 0 where it
    // is dropped, 1 as it lands), inside a warning ring of the size the shadow will have then.
    static std::array<GroundMark, 2> Landing(const Vec3& p, float groundY, float radius, float fallen);
};
