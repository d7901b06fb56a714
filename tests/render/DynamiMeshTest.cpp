/*
 * Checks a surface that is rebuilt at floor level and then climbs frame by frame to its resting
 * height. Configure sets the speed and the height before the host starts the surface, GenerateMesh
 * puts it back on the floor, and host steps carry it up. Positions are compared exactly, which the
 * chosen step sizes allow.
 */
#include "render/DynamiMesh.h"

#include "platform/Time.h"
#include "render/SurfaceTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int J = BaseMap::CM_JUST_FILLED;
}  // namespace

// Step sizes that floats hold exactly: each frame rises by 1.5 x 0.25 = 0.375 toward 2 x 1.25 = 2.5.
class DynamiMeshTest : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        grid(2, 3) = J;
    }

    // Changes static values shared by all surfaces, so other settings here would also alter kTop
    // and kStep, which are worked out from these.
    static void Configure(DynamiMesh& s) {
        Time::fixedDeltaTime = 0.25f;
        BaseMap::BoxHalfH = 1.25f;
        s.MeshUP = 2;
        s.vel = {0, 1.5f, 0};
    }

    static constexpr float kTop = 2.5f;
    static constexpr float kStep = 0.375f;
    IntGrid grid = UniformBoard(6, 6, BaseMap::CM_FILLED);
};

TEST_F(DynamiMeshTest, BuildDrawsTheCellsAndRestartsTheRiseFromTheFloor) {
    SurfaceHost<DynamiMesh> host(Configure);
    DynamiMesh& surface = host.Surface();
    EXPECT_EQ(host.Object().transform.position, Vec3(0, kTop, 0));
    EXPECT_EQ(surface.tmpVel, Vec3(0, 0, 0));
    host.Step(0.1f);
    EXPECT_EQ(host.Object().transform.position, Vec3(0, kTop, 0)) << "at rest until the first build";

    surface.GenerateMesh(&grid, 6, 6, J);
    EXPECT_EQ(host.Object().transform.position, Vec3(0, 0, 0));
    EXPECT_EQ(surface.tmpVel, surface.vel);
    EXPECT_EQ(host.Object().renderer.mesh, surface.m);
    // The one matching cell (2, 3) spans x 2 to 3 and z 3 to 4. Its vertices stay at height 0,
    // because the rise moves the object and not the mesh.
    EXPECT_EQ(surface.m->vertices, (std::vector<Vec3>{{2, 0, 3}, {3, 0, 3}, {2, 0, 4}, {3, 0, 4}}));

    // Two frames bring the surface to 0.75, well short of the top, before the second build.
    host.Step(0.1f);
    host.Step(0.1f);
    surface.GenerateMesh(&grid, 6, 6, J);
    EXPECT_EQ(host.Object().transform.position, Vec3(0, 0, 0)) << "a build in mid-rise starts over";
    EXPECT_EQ(surface.tmpVel, surface.vel);
}

// The rise is by the fixed step per frame: paused, slow or fast frames all climb alike.
TEST_F(DynamiMeshTest, RisesOneFixedStepPerFrameAndStopsExactlyAtRest) {
    const std::vector<std::pair<float, float>> frames{
        {0.0f, 1.0f}, {1.0f / 60, 0.0f}, {1.0f / 60, 1.0f}, {0.5f, 1.0f}};
    for (const auto& [seconds, timeScale] : frames) {
        SCOPED_TRACE("frame " + std::to_string(seconds) + " s at time scale " + std::to_string(timeScale));
        SurfaceHost<DynamiMesh> host(Configure);
        Time::timeScale = timeScale;
        host.Surface().GenerateMesh(&grid, 6, 6, J);
        // Six frames reach 6 x 0.375 = 2.25. A seventh full step would give 2.625, so it has to be
        // cut to land on 2.5.
        for (int frame = 1; frame <= 6; ++frame) {
            host.Step(seconds);
            ASSERT_EQ(host.Object().transform.position, Vec3(0, kStep * static_cast<float>(frame), 0))
                << "frame " << frame;
        }
        host.Step(seconds);
        EXPECT_EQ(host.Object().transform.position, Vec3(0, kTop, 0));
        EXPECT_EQ(host.Surface().tmpVel, Vec3(0, 0, 0));
        // Further frames must neither lift the surface nor let it drop.
        for (int frame = 0; frame < 5; ++frame) {
            host.Step(seconds);
        }
        EXPECT_EQ(host.Object().transform.position, Vec3(0, kTop, 0));
    }
}
