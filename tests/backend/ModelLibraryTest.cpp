#include "backend/gl/ModelLibrary.h"
#include "backend/BoardView.h"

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
}  // namespace

TEST(ModelLibrary, EveryModelIsWoundSoBackFaceCullingKeepsItsOutside) {
    const ModelLibrary library;
    for (const auto& [name, model] : library.All()) {
        EXPECT_FALSE(model.body.indices.empty()) << name;
        ExpectWoundAlongNormals(name, model.body);
        ExpectWoundAlongNormals(name + " spinner", model.spinner);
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
