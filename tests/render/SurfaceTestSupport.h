#pragma once

#include "board/BaseMap.h"
#include "board/IntGrid.h"
#include "platform/Engine.h"
#include "platform/Mesh.h"
#include "services/LocalizationReader.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <random>
#include <vector>

// Readable failure messages; static so that another suite's printers cannot clash with these.
static inline void PrintTo(const Vec3& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
static inline void PrintTo(const Vec2& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}

// Tests here move the time step and the board's box height; every test starts from the defaults.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { LocalizationReader::Shared().Reset(); }
    void TearDown() override { LocalizationReader::Shared().Reset(); }
};

// One surface component on its own object in a started scene. `setup` runs before the scene begins.
template <class T>
class SurfaceHost {
public:
    explicit SurfaceHost(const std::function<void(T&)>& setup = {}) {
        engine.RegisterScene("Surfaces", [this, setup](Scene& scene) {
            surface = &scene.CreateObject("Surface").AddComponent<T>();
            if (setup) {
                setup(*surface);
            }
        });
        engine.StartScene("Surfaces");
    }

    T& Surface() const { return *surface; }
    GameObject& Object() const { return surface->Object(); }
    void Step(float seconds) { engine.Step(seconds); }

private:
    Engine engine;
    T* surface = nullptr;
};

// A board of xM x yM cells of one code, with the extra column and row left CM_EMPTY as the board's are.
inline IntGrid UniformBoard(int xM, int yM, int code) {
    IntGrid grid(xM + 1, yM + 1);
    for (int x = 0; x < xM; ++x) {
        for (int y = 0; y < yM; ++y) {
            grid(x, y) = code;
        }
    }
    return grid;
}

struct RandomBoard {
    int xM;
    int yM;
    IntGrid grid;
};

// Small boards of every shape down to one cell, from nearly all empty to nearly all ground, with every
// code the board uses.
inline RandomBoard MakeRandomBoard(unsigned seed) {
    std::mt19937 rng(seed);
    const int xM = std::uniform_int_distribution<int>(1, 24)(rng);
    const int yM = std::uniform_int_distribution<int>(1, 18)(rng);
    std::bernoulli_distribution empty(std::uniform_real_distribution<double>(0.05, 0.95)(rng));
    constexpr std::array kGround{BaseMap::CM_FILLED, BaseMap::CM_FILLED, BaseMap::CM_WALL, BaseMap::CM_ENEMY,
                                 BaseMap::CM_JUST_FILLED};
    std::uniform_int_distribution<size_t> ground(0, kGround.size() - 1);
    RandomBoard board{xM, yM, IntGrid(xM + 1, yM + 1)};
    for (int x = 0; x < xM; ++x) {
        for (int y = 0; y < yM; ++y) {
            board.grid(x, y) = empty(rng) ? BaseMap::CM_EMPTY : kGround[ground(rng)];
        }
    }
    return board;
}

// A mesh read back as the quads the builders emit: four vertices each and two triangles whose indices
// are given relative to the quad's first vertex.
struct Quad {
    std::array<Vec3, 4> v;
    std::array<Vec3, 4> n;
    std::array<Vec2, 4> uv;
    std::array<int, 6> order;
};

inline ::testing::AssertionResult IsQuadList(const Mesh& mesh) {
    const size_t count = mesh.vertices.size();
    if (count % 4 != 0 || mesh.normals.size() != count || mesh.uv.size() != count ||
        mesh.triangles.size() != count / 4 * 6) {
        return ::testing::AssertionFailure()
               << count << " vertices, " << mesh.normals.size() << " normals, " << mesh.uv.size() << " uv, "
               << mesh.triangles.size() << " indices";
    }
    return ::testing::AssertionSuccess();
}

inline std::vector<Quad> Quads(const Mesh& mesh) {
    std::vector<Quad> quads(mesh.vertices.size() / 4);
    for (size_t q = 0; q < quads.size(); ++q) {
        for (size_t i = 0; i < 4; ++i) {
            quads[q].v[i] = mesh.vertices[4 * q + i];
            quads[q].n[i] = mesh.normals[4 * q + i];
            quads[q].uv[i] = mesh.uv[4 * q + i];
        }
        for (size_t i = 0; i < 6; ++i) {
            quads[q].order[i] = mesh.triangles[6 * q + i] - static_cast<int>(4 * q);
        }
    }
    return quads;
}

inline bool IsEmpty(const Mesh& mesh) {
    return mesh.vertices.empty() && mesh.normals.empty() && mesh.uv.empty() && mesh.triangles.empty();
}

inline bool SameContent(const Mesh& a, const Mesh& b) {
    return a.vertices == b.vertices && a.normals == b.normals && a.uv == b.uv && a.triangles == b.triangles;
}
