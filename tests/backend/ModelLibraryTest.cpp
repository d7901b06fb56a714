#include "backend/gl/ModelLibrary.h"
#include "backend/BoardView.h"
#include "backend/gl/ModelDetail.h"

#include "platform/Scene.h"

#include <gtest/gtest.h>

namespace {
using ModelsOfTheBoard = BoardView;

void ExpectWoundAlongNormals(const std::string& name, const ModelMesh& mesh) {
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    int wrong = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const ModelVertex& a = mesh.vertices.at(mesh.indices[i]);
        const ModelVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
        const ModelVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
        const Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
        wrong += Vec3::Dot(face, a.normal + b.normal + c.normal) <= 0;
    }
    EXPECT_EQ(wrong, 0) << name << ": triangles facing away from their normals would be culled";
}
constexpr const char* kRoundModels[] = {"ball", "heavyBall", "superBall", "bomb"};

size_t Triangles(const ModelMesh& mesh) {
    return mesh.indices.size() / 3;
}

bool OnSphereAboutOrigin(const ModelVertex& v, float radius) {
    const float r = v.position.Length();
    return std::fabs(r - radius) < 1e-4f && Vec3::Dot(v.normal, v.position * (1 / r)) > 0.9999f;
}

// How far in pixels the middle of an edge of the model's central sphere falls inside the true sphere, at
// the largest size the mesh is drawn at; 0 when the model has no such sphere.
float WorstFacetPx(const ModelMesh& mesh, float radius, float unitPx) {
    float worst = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            const ModelVertex& a = mesh.vertices[mesh.indices[i + k]];
            const ModelVertex& b = mesh.vertices[mesh.indices[i + (k + 1) % 3]];
            if (OnSphereAboutOrigin(a, radius) && OnSphereAboutOrigin(b, radius)) {
                const float inside = radius - ((a.position + b.position) * 0.5f).Length();
                worst = std::max(worst, inside * unitPx);
            }
        }
    }
    return worst;
}
}  // namespace

// Drawn at any size, from a far ball a few pixels across to a close-up filling the window, a round
// model's outline shows no corners.
TEST(ModelLibrary, RoundModelsShowNoFacetsAtTheSizeTheyAreDrawn) {
    const ModelLibrary library;
    const std::pair<const char*, float> spheres[] = {
        {"ball", 0.5f}, {"heavyBall", 0.45f}, {"superBall", 0.42f}, {"bomb", 0.5f}};
    for (const auto& [name, radius] : spheres) {
        const Model& model = *library.Find(name);
        for (const float unitPx : {6.0f, 20.0f, 31.0f, 90.0f, 180.0f, 256.0f}) {
            const ModelMesh& mesh = model.BodyFor(unitPx);
            const float worst = WorstFacetPx(mesh, radius, unitPx);
            EXPECT_GT(worst, 0) << name << ": no central sphere found";
            EXPECT_LE(worst, ModelDetail::kTolerancePx) << name << " at " << unitPx << " px a unit";
        }
    }
}

// A ball about 20 pixels across, as on a full board at 1280 x 720, costs less than the 16 x 10 sphere and
// its 24 x 6 band it had at every size; the finest builds only go to close-ups.
TEST(ModelLibrary, SmallRoundModelsCostFewTrianglesAndLargeOnesMore) {
    const ModelLibrary library;
    for (const char* name : kRoundModels) {
        const Model& model = *library.Find(name);
        ASSERT_EQ(model.detail.size(), ModelDetail::kSteps) << name;
        for (size_t step = 1; step < model.detail.size(); ++step) {
            EXPECT_GE(Triangles(model.detail[step]), Triangles(model.detail[step - 1]))
                << name << " " << step;
        }
        EXPECT_LT(Triangles(model.BodyFor(4)) * 8, Triangles(model.BodyFor(256))) << name;
        EXPECT_EQ(&model.BodyFor(1e6f), &model.detail.back()) << name;
    }
    EXPECT_LT(Triangles(library.Find("ball")->BodyFor(20)), 576u * 3 / 4);
    EXPECT_EQ(&library.Find("cutter")->BodyFor(20), &library.Find("cutter")->body);  // not a round model
}

TEST(ModelLibrary, EveryModelIsWoundSoBackFaceCullingKeepsItsOutside) {
    const ModelLibrary library;
    for (const auto& [name, model] : library.All()) {
        EXPECT_FALSE(model.body.indices.empty()) << name;
        ExpectWoundAlongNormals(name, model.body);
        ExpectWoundAlongNormals(name + " spinner", model.spinner);
        for (const ModelMesh& mesh : model.detail) {
            ExpectWoundAlongNormals(name + " at " + std::to_string(Triangles(mesh)) + " triangles", mesh);
        }
    }
}

TEST(ModelLibrary, BuildsEveryModelTheTemplatesName) {
    const ModelLibrary library;
    for (const char* name :
         {"cutter", "marker", "ball", "heavyBall", "superBall", "bomb", "harvester", "chicken", "quad",
          "pickupSpeed", "pickupSlow", "pickupTime", "pickupLife", "pickupScore", "pickupRandom"}) {
        EXPECT_NE(library.Find(name), nullptr) << name;
    }
    EXPECT_EQ(library.Find("teapot"), nullptr);
    // The cutter's rotor and the harvester's drum turn.
    EXPECT_GT(library.Find("cutter")->spinSpeed, 0);
    EXPECT_FALSE(library.Find("harvester")->spinner.vertices.empty());
}

TEST_F(ModelsOfTheBoard, EveryObjectOfEachThemeHasAModelOrMesh) {
    const ModelLibrary library;
    for (const int level : {21, 22, 23}) {
        StartLevel(level);
        for (const auto& o : engine->ActiveScene()->Objects()) {
            if (!o->renderer.model.empty()) {
                EXPECT_NE(library.Find(o->renderer.model), nullptr) << o->name << " " << o->renderer.model;
            }
        }
    }
}
