#include "app/IconPainter.h"

#include "platform/Color.h"
#include "platform/Vec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {
// The meadow and the cutter in the colours the 3D scene uses.
constexpr Color kGrass{0.40f, 0.66f, 0.28f};
constexpr Color kGrassLight{0.43f, 0.69f, 0.30f};
constexpr Color kWall{0.45f, 0.33f, 0.22f};
constexpr Color kSoil{0.29f, 0.21f, 0.15f};
constexpr Color kSoilDeep{0.20f, 0.15f, 0.11f};
constexpr Color kTrail{1.0f, 0.86f, 0.45f};
constexpr Color kHull{0.82f, 0.84f, 0.88f};
constexpr Color kHullDark{0.50f, 0.54f, 0.62f};
constexpr Color kStripe{0.95f, 0.45f, 0.12f};
constexpr Color kCanopy{0.45f, 0.90f, 1.00f};
constexpr Color kLamp{1.0f, 0.75f, 0.25f};
constexpr Color kRing{0.25f, 0.75f, 0.85f};
constexpr Color kBall{0.90f, 0.62f, 0.00f};
constexpr Color kShadow{0.05f, 0.05f, 0.08f};

constexpr int kSamples = 4;  // per side of a pixel
constexpr float kCorner = 0.2f;
constexpr float kRaise = 0.035f;  // how far captured ground stands above the floor, seen from the front
constexpr Vec2 kCutter{0.55f, 0.63f};
constexpr Vec2 kBallAt{0.76f, 0.30f};
constexpr float kSquash = 0.6f;  // circles on the board seen at a slant

struct Rect {
    float x0, y0, x1, y1;
    bool Holds(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Ground already captured: the board's edge strip and two regions cut off earlier.
constexpr std::array<Rect, 2> kCaptured{{{0.0f, 0.0f, 0.48f, 0.40f}, {0.68f, 0.62f, 1.0f, 1.0f}}};
constexpr Rect kOpen{0.10f, 0.10f, 0.90f, 0.90f};
// The trail from the captured corner down and across to the cutter.
constexpr std::array<Vec2, 3> kTrailPath{{{0.22f, 0.40f}, {0.22f, 0.63f}, {0.55f, 0.63f}}};

Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Scale(const Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}

bool Filled(Vec2 p) {
    return !kOpen.Holds(p) ||
           std::any_of(kCaptured.begin(), kCaptured.end(), [p](const Rect& r) { return r.Holds(p); });
}

// Distance on the board as the slanted view shows it: circles become flat ellipses.
float Slanted(Vec2 p, Vec2 centre) {
    const Vec2 d = p - centre;
    return Vec2{d.x, d.y / kSquash}.Length();
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const Vec2 ap = p - a;
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return (ap - ab * t).Length();
}

float DistanceToTrail(Vec2 p) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < kTrailPath.size(); ++i) {
        best = std::min(best, DistanceToSegment(p, kTrailPath[i], kTrailPath[i + 1]));
    }
    return best;
}

// The board: raised captured ground with its front wall, the open floor darker toward its middle.
Color Board(Vec2 p) {
    if (Filled({p.x, p.y + kRaise})) {
        const bool tile = (static_cast<int>(p.x * 16) + static_cast<int>((p.y + kRaise) * 16)) % 2 == 0;
        return tile ? kGrassLight : kGrass;
    }
    if (Filled(p)) {
        return Scale(kWall, 0.8f + 4 * (p.y - std::floor(p.y * 10) / 10));  // lit from above
    }
    const float fromMiddle = Vec2{p.x - 0.5f, p.y - 0.5f}.Length();
    return Mix(kSoilDeep, kSoil, fromMiddle * 2.2f);
}

// Whether `p` is on one of the trail's markers: small cubes at even steps along the path.
bool OnMarker(Vec2 p) {
    constexpr float kStep = 0.046f;
    constexpr float kHalf = 0.012f;
    for (size_t i = 0; i + 1 < kTrailPath.size(); ++i) {
        const Vec2 a = kTrailPath[i];
        const Vec2 ab = kTrailPath[i + 1] - a;
        const int count = static_cast<int>(ab.Length() / kStep);
        for (int k = 1; k <= count; ++k) {
            const Vec2 at = a + ab * (static_cast<float>(k) / static_cast<float>(count));
            if (std::abs(p.x - at.x) < kHalf && std::abs(p.y - at.y) < kHalf) {
                return true;
            }
        }
    }
    return false;
}

// The trail: a faint glow with its markers on it.
Color Trail(Vec2 p, Color c) {
    const float d = DistanceToTrail(p);
    if (d > 0.08f) {
        return c;
    }
    c = Mix(c, kTrail, 0.5f * std::exp(-d * d / 0.0006f));
    return OnMarker(p) ? Mix(kTrail, Color{1, 1, 1}, 0.3f) : c;
}

// A ball: a lit sphere over its blob shadow.
Color Ball(Vec2 p, Color c) {
    constexpr float kRadius = 0.065f;
    if (Slanted(p, kBallAt + Vec2{0.015f, 0.06f}) < kRadius * 1.1f) {
        c = Mix(c, kShadow, 0.5f);
    }
    const float d = (p - kBallAt).Length();
    if (d >= kRadius) {
        return c;
    }
    const Vec2 light = kBallAt + Vec2{-0.025f, -0.025f};
    const float lit = 1.0f - (p - light).Length() / (kRadius * 1.8f);
    return Mix(Scale(kBall, 0.55f), Mix(kBall, Color{1, 0.95f, 0.8f}, lit * lit - 0.3f), lit + 0.3f);
}

// The cutter from above and in front: a light ring on the floor, its shadow, the saucer with its stripe
// and lamps, the glass canopy.
Color Cutter(Vec2 p, Color c) {
    constexpr float kHullRadius = 0.17f;
    const Vec2 floor = kCutter + Vec2{0, 0.075f};
    const float ring = std::abs(Slanted(p, floor) - 0.22f);
    c = Mix(c, kRing, std::exp(-ring * ring / 0.00012f));
    if (Slanted(p, floor + Vec2{0.02f, 0}) < kHullRadius * 0.95f) {
        c = Mix(c, kShadow, 0.55f);
    }
    const Vec2 centre = kCutter;
    const float d = Slanted(p, centre) / kHullRadius;
    if (d < 1) {
        const float rim = Slanted(p, centre + Vec2{0, -0.02f}) / kHullRadius;  // the top face sits higher
        c = rim < 0.97f ? Mix(kHull, Color{1, 1, 1}, 0.4f * (1 - (p.y - centre.y + 0.1f) * 5)) : kHullDark;
        if (rim >= 0.80f && rim < 0.90f) {
            c = kStripe;
        }
        const float angle = std::atan2((p.y - centre.y + 0.02f) / kSquash, p.x - centre.x);
        const float lampPhase =
            std::fmod(angle + 2 * std::numbers::pi_v<float>, std::numbers::pi_v<float> / 4);
        if (rim > 0.6f && rim < 0.74f && std::abs(lampPhase - std::numbers::pi_v<float> / 8) < 0.12f) {
            c = kLamp;
        }
    }
    const Vec2 dome = centre + Vec2{0, -0.045f};
    const float glass = Vec2{(p.x - dome.x) / 0.075f, (p.y - dome.y) / 0.06f}.Length();
    if (glass < 1 && p.y < dome.y + 0.02f) {
        const float shine = std::exp(-((p - (dome + Vec2{-0.025f, -0.02f})).Length() / 0.02f));
        c = Mix(Mix(Scale(kCanopy, 0.7f), kCanopy, 1 - glass), Color{1, 1, 1}, shine);
    }
    return c;
}

// How much of the rounded square covers `p`: 1 inside, 0 outside.
bool InsideIcon(Vec2 p) {
    const Vec2 q{std::max(std::abs(p.x - 0.5f) - (0.5f - kCorner), 0.0f),
                 std::max(std::abs(p.y - 0.5f) - (0.5f - kCorner), 0.0f)};
    return q.Length() <= kCorner;
}

Color Sample(Vec2 p) {
    if (!InsideIcon(p)) {
        return {0, 0, 0, 0};
    }
    return Cutter(p, Ball(p, Trail(p, Board(p))));
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
}  // namespace

std::vector<std::uint8_t> IconPainter::Paint(int size) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float step = 1.0f / static_cast<float>(size * kSamples);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Color c = Sample({(static_cast<float>(x * kSamples + sx) + 0.5f) * step,
                                            (static_cast<float>(y * kSamples + sy) + 0.5f) * step});
                    // Premultiplied, so the transparent corners do not darken the edge.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            const float alpha = sum.a / (kSamples * kSamples);
            const float unpremultiply = sum.a > 0 ? 1 / sum.a : 0;
            std::uint8_t* out =
                &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            out[0] = Byte(sum.r * unpremultiply);
            out[1] = Byte(sum.g * unpremultiply);
            out[2] = Byte(sum.b * unpremultiply);
            out[3] = Byte(alpha);
        }
    }
    return pixels;
}

int IconPainter::Save(const std::string& path, std::ostream& err, int size) {
    const std::vector<std::uint8_t> pixels = Paint(size);
    if (!stbi_write_png(path.c_str(), size, size, 4, pixels.data(), size * 4)) {
        err << "velna-torvik icon: cannot write " << path << "\n";
        return 2;
    }
    return 0;
}
