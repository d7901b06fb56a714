/*
 * Checks the marks GroundShadow computes for things above the ground. A landing object gets a
 * shadow and a ring at ground height, and the shadow grows and darkens as the object falls; a blob
 * does the reverse as its object rises.
 */
#include "backend/gl/GroundShadow.h"

#include <gtest/gtest.h>

TEST(GroundShadow, AFallingBombsShadowLiesOnWhatIsUnderItAndGathersAndDarkensAsItFalls) {
    for (const float ground : {2.0f, 0.0f}) {  // the raised ground, the open floor
        // Starting from zero for each ground makes the first step demand a visible shadow, and
        // later steps a strict increase.
        float radius = 0;
        float alpha = 0;
        for (const float fallen : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            // The height goes from 12 down to 3: half fallen is 12 - 4.5 = 7.5.
            const Vec3 bomb{20, 12 - 9 * fallen, 2};
            const auto [shadow, ring] = GroundShadow::Landing(bomb, ground, 0.5f, fallen);
            EXPECT_NEAR(shadow.centre.y, ground, 0.05f);
            EXPECT_NEAR(ring.centre.y, ground, 0.05f);
            EXPECT_FLOAT_EQ(shadow.centre.x, 20);
            EXPECT_FLOAT_EQ(shadow.centre.z, 2);
            EXPECT_GT(shadow.radius, radius) << "fallen " << fallen;
            EXPECT_GT(shadow.color.a, alpha) << "fallen " << fallen;
            EXPECT_GE(ring.radius, shadow.radius) << "the ring shows the size it lands with";
            radius = shadow.radius;
            alpha = shadow.color.a;
        }
        // Dark enough at the top of the drop to be seen, and on landing the shadow fills its ring.
        EXPECT_GE(GroundShadow::Landing({20, 12, 2}, ground, 0.5f, 0)[0].color.a, 0.25f);
        const auto landed = GroundShadow::Landing({20, 3, 2}, ground, 0.5f, 1);
        // The two radii may differ by a fifth of the ring's.
        EXPECT_NEAR(landed[0].radius, landed[1].radius, 0.2f * landed[1].radius);
    }
}

TEST(GroundShadow, AnObjectsBlobSpreadsAndPalesAsItRises) {
    const GroundMark low = GroundShadow::Blob({5, 3, 5}, 2, 0.5f);
    const GroundMark high = GroundShadow::Blob({5, 9, 5}, 2, 0.5f);
    EXPECT_NEAR(low.centre.y, 2, 0.05f);
    EXPECT_GT(high.radius, low.radius);
    EXPECT_LT(high.color.a, low.color.a);
}
