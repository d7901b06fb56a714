/*
 * Builds the models from MeshBuilder primitives, with their measures fixed in code. The
 * ModelLibrary constructor fills one map: four models are made directly, the others when a row of
 * the enemy or pickup table names them, in that row's colour. Round enemies pass through Detailed,
 * which builds the body once for each screen size step, and BodyFor later picks among those
 * builds. Parts that turn go into a separate spinner mesh, so they can move while the body stays
 * still.
 */
#include "backend/gl/ModelLibrary.h"

#include "backend/gl/ModelDetail.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "kinds/EnemyKinds.h"
#include "kinds/PickupKinds.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kWhite{1, 1, 1};

constexpr Color kHull{0.82f, 0.84f, 0.88f};
constexpr Color kHullStripe{0.95f, 0.45f, 0.12f};
constexpr Color kHullDark{0.34f, 0.38f, 0.46f};
constexpr Color kCanopy{0.45f, 0.90f, 1.00f};
constexpr Color kBand{0.20f, 0.20f, 0.24f};
constexpr Color kSpark{1.00f, 0.85f, 0.35f};
constexpr Color kSteel{0.55f, 0.58f, 0.62f};

// Points of a circle of `count` steps around the y axis, as directions in x-z.
Vec3 Around(int i, int count, float lift = 0) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
    // Normalising keeps the result a unit direction whatever the lift: a lift of 1.1 gives a y of
    // 1.1 / 1.487, about 0.74.
    return Vec3{std::cos(a), lift, std::sin(a)}.Normalized();
}

Model Cutter() {
    Model m;
    MeshBuilder body(m.body);
    body.Paint(kHull);
    // The profile climbs from the underside at y = -0.16 to the top at 0.16. Its two points at
    // radius 0.78 form a thin upright rim.
    body.Lathe({}, {{0.05f, -0.16f, 0, -1}, {0.45f, -0.12f, 0.2f, -1}, {0.78f, 0.0f, 1, -0.1f},
                    {0.78f, 0.02f, 1, 0.1f}, {0.50f, 0.12f, 0.35f, 1}, {0.05f, 0.16f, 0, 1}},
               24);
    body.Paint(kHullStripe, 0.15f);
    body.Torus({0, 0.01f, 0}, 0.77f, 0.06f, 24, 6);
    body.Paint(kCanopy, 0.7f);
    body.Sphere({0, 0.16f, 0}, {0.30f, 0.22f, 0.30f}, 16, 8);
    body.Paint({1.0f, 0.75f, 0.25f}, 0.9f);
    for (int i = 0; i < 8; ++i) {
        // Eight lamps, 45 degrees apart, sit just inside the rim.
        body.Sphere(Around(i, 8) * 0.68f + Vec3{0, 0.05f, 0}, {0.06f, 0.05f, 0.06f}, 6, 4);
    }
    // The rotor turns about the y axis through the origin, which is the model's default pivot and
    // axis, so neither is set here.
    MeshBuilder rotor(m.spinner);
    rotor.Paint(kHullDark);
    rotor.Cylinder({0, 0.42f, 0}, 0.05f, 0.06f, 8);
    for (int i = 0; i < 3; ++i) {
        const size_t blade = rotor.Mark();
        rotor.Paint(i == 0 ? Color{0.95f, 0.55f, 0.15f} : kHull);  // one bright blade shows the spin
        rotor.Box({0.30f, 0, 0}, {0.28f, 0.015f, 0.06f});
        // Each blade is built along +x, from 0.02 to 0.58, then turned by 0, 120 or 240 degrees
        // and lifted onto the hub. Marking each blade separately keeps the turn off the ones
        // before it.
        rotor.Place(blade, Quat::AngleAxis(120.0f * static_cast<float>(i), {0, 1, 0}), {0, 0.44f, 0});
    }
    m.spinSpeed = 14;
    m.shadowRadius = 0.9f;
    m.size = 1.5f;
    return m;
}

// Segments around circles of a round model built for one size on screen.
struct Fineness {
    float unitPx;

    // Around a circle of `radius` model units.
    int operator()(float radius) const { return ModelDetail::Segments(radius * unitPx); }
    // Around a surface curved both ways (a sphere, a torus): there the diagonals of its quads cut about
    // twice as deep inside it as their sides.
    int BothWays(float radius) const { return ModelDetail::Segments(2 * radius * unitPx); }
};

// Its rings are as fine along the meridians as its segments are around the equator.
void RoundSphere(MeshBuilder& b, const Vec3& centre, float radius, const Fineness& around) {
    const int segments = around.BothWays(radius);
    // A meridian is half a circle, so half the segments give the same spacing: 26 segments make 13
    // rings.
    b.Sphere(centre, {radius, radius, radius}, segments, std::max(3, (segments + 1) / 2));
}

void RoundTorus(MeshBuilder& b, float major, float minor, const Fineness& around) {
    // The long way round is judged at the torus's outer edge, its widest circle, and the tube by
    // its own radius.
    b.Torus({}, major, minor, around.BothWays(major + minor), around.BothWays(minor));
}

// Each enemy and pickup model is painted in its kind's colour, which is the same on every theme.
Model Ball(const Color& colour, const Fineness& around) {
    Model m;
    MeshBuilder b(m.body);
    b.Paint(colour);
    RoundSphere(b, {}, 0.5f, around);
    b.Paint(kBand);
    // The ring's centre line lies on the ball's equator, so the outer half of the tube stands out
    // as a band.
    RoundTorus(b, 0.5f, 0.06f, around);
    m.shadowRadius = 0.55f;
    return m;
}

Model HeavyBall(const Color& colour, const Fineness& around) {
    Model m;
    MeshBuilder b(m.body);
    b.Paint(colour);
    RoundSphere(b, {}, 0.45f, around);
    const int spike = around(0.11f);
    // Rings of 5, 8 and 5 spikes below, on and above the equator, with one more at each pole, make
    // 20.
    for (int ring = -1; ring <= 1; ++ring) {
        const int count = ring == 0 ? 8 : 5;
        for (int i = 0; i < count; ++i) {
            const Vec3 d = Around(i, count, static_cast<float>(ring) * 1.1f);
            // Spikes start at 0.40, inside the ball's 0.45, so their flat bases are hidden.
            b.Cone(d * 0.40f, d * 0.68f, 0.11f, spike);
        }
    }
    b.Cone({0, 0.4f, 0}, {0, 0.68f, 0}, 0.11f, spike);
    b.Cone({0, -0.4f, 0}, {0, -0.68f, 0}, 0.11f, spike);
    m.shadowRadius = 0.6f;
    return m;
}

Model SuperBall(const Color& colour, const Fineness& around) {
    Model m;
    MeshBuilder b(m.body);
    b.Paint(colour, 0.9f);
    RoundSphere(b, {}, 0.42f, around);
    b.Paint({1.0f, 0.95f, 0.8f}, 0.9f);
    // A torus is built lying flat around y. Turning the first onto x and the second onto z makes
    // two upright rings that cross, and the second mark keeps the later turn off the first ring.
    const size_t first = b.Mark();
    RoundTorus(b, 0.55f, 0.04f, around);
    b.AlignY(first, {1, 0, 0});
    const size_t second = b.Mark();
    RoundTorus(b, 0.55f, 0.04f, around);
    b.AlignY(second, {0, 0, 1});
    m.shadowRadius = 0.55f;
    return m;
}

Model Bomb(const Color& colour, const Fineness& around) {
    Model m;
    MeshBuilder b(m.body);
    b.Paint(colour);
    RoundSphere(b, {}, 0.5f, around);
    b.Paint(kBand);
    RoundTorus(b, 0.49f, 0.06f, around);
    b.Paint(kSteel);
    b.Cylinder({0, 0.52f, 0}, 0.12f, 0.06f, around(0.12f));
    b.Paint({0.75f, 0.65f, 0.45f});
    // The fuse starts inside the cap, which spans y 0.46 to 0.58, and its tip ends within the
    // spark, so neither joint shows a gap.
    b.Cone({0, 0.56f, 0}, {0.12f, 0.82f, 0.0f}, 0.035f, around(0.035f));
    b.Paint(kSpark, 1.0f);
    RoundSphere(b, {0.12f, 0.84f, 0}, 0.07f, around);
    m.shadowRadius = 0.55f;
    return m;
}

Model Harvester(const Color& colour) {
    Model m;
    MeshBuilder b(m.body);
    b.Paint(colour);
    b.Box({0, 0.45f, -0.1f}, {0.38f, 0.28f, 0.42f});
    b.Paint({0.12f, 0.30f, 0.26f});
    b.Box({0, 0.82f, -0.25f}, {0.22f, 0.10f, 0.18f});
    b.Paint(kSteel);
    for (const float x : {-0.42f, 0.42f}) {
        const size_t wheel = b.Mark();
        b.Cylinder({}, 0.16f, 0.04f, 10);
        // The cylinder's axis is turned from y to x to make a wheel, and only then moved to its
        // side of the body.
        b.AlignY(wheel, {1, 0, 0}, {x, 0.18f, -0.3f});
    }
    MeshBuilder drum(m.spinner);
    drum.Paint({0.95f, 0.75f, 0.20f});
    const size_t first = drum.Mark();
    drum.Cylinder({}, 0.22f, 0.40f, 12);
    drum.Paint(kSteel);
    for (int i = 0; i < 6; ++i) {
        const Vec3 d = Around(i, 6);
        // Still in the drum's upright pose, the bars are centred on its surface and run along y, a
        // little shorter than the drum itself.
        drum.Box({d.x * 0.22f, 0, d.z * 0.22f}, {0.05f, 0.38f, 0.05f});
    }
    m.pivot = {0, 0.28f, 0.45f};
    // The drum and its bars are turned together and moved so that their centre lies on the pivot.
    // Spinning about x through any other point would make the drum swing round instead of roll.
    drum.AlignY(first, {1, 0, 0}, m.pivot);
    m.spinAxis = {1, 0, 0};
    m.spinSpeed = 8;
    m.shadowRadius = 0.7f;
    m.size = 1.7f;
    return m;
}

Model Marker() {
    Model m;
    MeshBuilder b(m.body);
    // White multiplied by the material gives the material itself, so the object's colour shows
    // unchanged.
    b.Paint(kWhite, 0.55f, true);
    b.Box({}, {0.28f, 0.28f, 0.28f});
    return m;
}

Model Chicken() {
    Model m;
    MeshBuilder b(m.body);
    b.Paint({0.93f, 0.90f, 0.82f});
    b.Sphere({0, 0.45f, 0}, {0.28f, 0.24f, 0.36f}, 12, 8);
    b.Sphere({0, 0.78f, 0.24f}, {0.15f, 0.15f, 0.15f}, 10, 6);
    b.Paint({0.84f, 0.25f, 0.15f});
    b.Sphere({0, 0.95f, 0.24f}, {0.03f, 0.07f, 0.09f}, 6, 4);
    b.Paint({0.95f, 0.62f, 0.10f});
    b.Cone({0, 0.78f, 0.36f}, {0, 0.76f, 0.50f}, 0.05f, 5);
    for (const float x : {-0.1f, 0.1f}) {
        // Legs reach from y = 0 to 0.24, just into the body, whose lowest point is at 0.21.
        b.Cylinder({x, 0.12f, 0}, 0.025f, 0.12f, 5);
    }
    b.Paint({0.15f, 0.12f, 0.1f});
    for (const float x : {-0.08f, 0.08f}) {
        b.Sphere({x, 0.82f, 0.35f}, {0.02f, 0.02f, 0.02f}, 4, 3);
    }
    m.shadowRadius = 0.4f;
    m.size = 2;
    return m;
}

// The flat square primitive: one unit across in x-y, its front facing -z.
Model FlatQuad() {
    Model m;
    MeshBuilder b(m.body);
    b.Paint(kWhite, 0, true);
    // The normal, not the corner order, decides which side is the front, since Triangle winds to
    // match it.
    b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

std::vector<Vec2> Star(int points, float outer, float inner) {
    std::vector<Vec2> outline;
    for (int i = 0; i < points * 2; ++i) {
        // Starting at a quarter turn points the first tip straight up. Five points make ten
        // corners 36 degrees apart, even ones on the outer radius and odd ones on the inner.
        const float a = kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        outline.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return outline;
}

std::vector<Vec2> Heart(float size) {
    std::vector<Vec2> outline;
    for (int i = 0; i < 28; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / 28;
        // Cubing keeps the sine's sign, so the second half of the turn draws the left side of the
        // heart. The exponent must stay a whole number, because the base goes negative.
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // Adding 2 centres the curve roughly on the origin, which Extrude gets as its hub. The
        // bottom tip, at t = pi, has y = -17 and ends at -15 * size / 17, about -0.41 for a size
        // of 0.46.
        outline.push_back({x * size / 17, (y + 2) * size / 17});
    }
    return outline;
}

Model Pickup(const Color& colour, const std::function<void(MeshBuilder&)>& shape) {
    Model m;
    MeshBuilder b(m.body);
    // The kind's colour is set before `shape` runs, so a shape need only call Paint for details in
    // other colours.
    b.Paint(colour, 0.45f);
    shape(b);
    m.shadowRadius = 0.5f;
    m.size = 1.7f;
    return m;
}

void SpeedArrow(MeshBuilder& b) {
    // Head and shaft are separate convex outlines, each with a hub inside it. The head's back edge
    // lands at x = 0.05 and the shaft runs on to 0.06, so no gap opens between them.
    b.Extrude({{0.45f, 0}, {0.0f, 0.38f}, {0.0f, -0.38f}}, {0.15f, 0}, 0.16f, {0.05f, 0, 0});
    b.Extrude({{-0.45f, 0.13f}, {0.06f, 0.13f}, {0.06f, -0.13f}, {-0.45f, -0.13f}}, {-0.2f, 0}, 0.16f, {});
}

void SlowHourglass(MeshBuilder& b) {
    // The two cones meet tip to tip at the origin, and the discs below cover their bases.
    b.Cone({0, 0.42f, 0}, {0, 0, 0}, 0.3f, 12);
    b.Cone({0, -0.42f, 0}, {0, 0, 0}, 0.3f, 12);
    b.Cylinder({0, 0.45f, 0}, 0.34f, 0.04f, 12);
    b.Cylinder({0, -0.45f, 0}, 0.34f, 0.04f, 12);
}

void TimeClock(MeshBuilder& b) {
    const size_t face = b.Mark();
    b.Cylinder({}, 0.42f, 0.07f, 20);
    // The hands are added after this turn because they are already laid out in the x-y plane.
    b.AlignY(face, {0, 0, 1});
    b.Paint({0.15f, 0.18f, 0.22f});
    // The face ends at z = -0.07 and the hand spans -0.10 to -0.06, so it is sunk in slightly and
    // stands clear. The same pair is repeated at +z so the clock reads from behind.
    b.Box({0, 0.12f, -0.08f}, {0.03f, 0.16f, 0.02f});
    b.Box({0.09f, 0, -0.08f}, {0.12f, 0.03f, 0.02f});
    b.Box({0, 0.12f, 0.08f}, {0.03f, 0.16f, 0.02f});
    b.Box({0.09f, 0, 0.08f}, {0.12f, 0.03f, 0.02f});
}

void LifeHeart(MeshBuilder& b) { b.Extrude(Heart(0.46f), {0, 0}, 0.2f, {}); }

void ScoreStar(MeshBuilder& b) { b.Extrude(Star(5, 0.5f, 0.22f), {0, 0}, 0.18f, {}); }

void RandomDie(MeshBuilder& b) {
    b.Box({}, {0.3f, 0.3f, 0.3f});
    b.Paint({0.97f, 0.94f, 0.90f});
    // Five sides get a spot; the underside has none.
    for (const Vec3& n : {Vec3{0, 0, -1}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}}) {
        b.Sphere(n * 0.3f, {0.07f, 0.07f, 0.07f}, 6, 4);
    }
}

using Builder = Model (*)(const Color&);
using RoundBuilder = Model (*)(const Color&, const Fineness&);

// A round model built for every step of its size on screen; its body is the finest.
Model Detailed(RoundBuilder build, const Color& colour) {
    std::vector<ModelMesh> detail;
    for (size_t step = 0; step + 1 < ModelDetail::kSteps; ++step) {
        // Only the body is kept from the coarser builds. Each is stored at the index of its step,
        // which is how BodyFor looks it up.
        detail.push_back(build(colour, {ModelDetail::StepPx(step)}).body);
    }
    Model m = build(colour, {ModelDetail::StepPx(ModelDetail::kSteps - 1)});
    // The finest body goes in last, at index kSteps - 1, the step that StepFor gives for anything
    // larger.
    detail.push_back(m.body);
    m.detail = std::move(detail);
    return m;
}

template <class Table>
void BuildKinds(std::map<std::string, Model>& models, const Table& kinds,
                const std::map<std::string_view, Builder>& builders) {
    for (const Kind& kind : kinds) {
        const auto builder = builders.find(kind.model);
        // A row whose model has no builder here is skipped. If several rows name the same model,
        // it is rebuilt each time and the last row's colour stays.
        if (builder != builders.end()) {
            models[std::string(kind.model)] = builder->second(kind.colour);
        }
    }
}
}  // namespace

ModelLibrary::ModelLibrary() {
    models["cutter"] = Cutter();
    models["marker"] = Marker();
    models["chicken"] = Chicken();
    models["quad"] = FlatQuad();
    BuildKinds(models, EnemyKinds::kTable,
               {{"ball", [](const Color& c) { return Detailed(Ball, c); }},
                {"heavyBall", [](const Color& c) { return Detailed(HeavyBall, c); }},
                {"superBall", [](const Color& c) { return Detailed(SuperBall, c); }},
                {"bomb", [](const Color& c) { return Detailed(Bomb, c); }},
                {"harvester", Harvester}});
    BuildKinds(models, PickupKinds::kTable,
               {{"pickupSpeed", [](const Color& c) { return Pickup(c, SpeedArrow); }},
                {"pickupSlow", [](const Color& c) { return Pickup(c, SlowHourglass); }},
                {"pickupTime", [](const Color& c) { return Pickup(c, TimeClock); }},
                {"pickupLife", [](const Color& c) { return Pickup(c, LifeHeart); }},
                {"pickupScore", [](const Color& c) { return Pickup(c, ScoreStar); }},
                {"pickupRandom", [](const Color& c) { return Pickup(c, RandomDie); }}});
}

const ModelMesh& Model::BodyFor(float unitPx) const {
    // A model with detail has one body for each step, so the index stays in range. At 64 pixels
    // per unit the step is 16, as 4 * 2^(16/4) = 64.
    return detail.empty() ? body : detail[ModelDetail::StepFor(unitPx)];
}

const Model* ModelLibrary::Find(const std::string& name) const {
    // Gives null for an unknown name. The pointer refers into the map, so it must not outlive the
    // library.
    const auto it = models.find(name);
    return it == models.end() ? nullptr : &it->second;
}
