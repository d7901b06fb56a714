/*
 * Turns the quads of the 2D layer into pixels with one vertex stage and two fragment stages, for
 * shapes and for text. The shape stage finds a signed distance to the outline in window pixels,
 * negative inside, and makes coverage of it: with no softness, -0.5 gives alpha 1, 0 gives 0.5 and
 * 0.5 gives 0. Circles and icons are measured in units of the shorter half side, so their distance
 * is scaled back before that step. Parts are joined with min and cut out with max of a negated
 * distance. Both stages output colour already multiplied by alpha, so blending must take the
 * source at factor one.
 */
#include "backend/gl/UiShaders.h"

namespace UiShaders {

// Positions arrive in window pixels: with a viewport 800 wide, x = 0 maps to -1, 400 to 0 and 800
// to 1. Nothing flips y, so it grows upward as gl_FragCoord does, which the shape stage relies on
// when it subtracts vCentre. aUv leaves twice because the fragment stages read it differently:
// text needs it interpolated across the glyph, while shapes need one constant centre. A flat
// output takes its value from a single vertex of each triangle, so all vertices of one shape must
// carry the same centre. The constant w of 1 keeps the interpolation linear across the quad.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aA;
layout(location = 4) in vec4 aB;
uniform vec2 uViewport;
out vec2 vUv;
flat out vec2 vCentre;
out vec4 vColor;
out vec4 vA;
out vec4 vB;
void main() {
    vUv = aUv;
    vCentre = aUv;
    vColor = aColor;
    vA = aA;
    vB = aB;
    gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Built three times: with BOX_ONLY for whole rectangles, plain or rounded, which are most of the screen,
// with PLATES_ONLY for frames, circles and part-filled bars, and with neither for icons. Software GL runs
// every branch a block of pixels may take, so plates must not carry the icons' code.
// vCentre: the rect's centre in window pixels; each pixel's place is measured from it, so a shape drawn
// in several pieces is the same to the last bit as one drawn whole. vA: shape, fill, corner radius,
// softness. vB: half size, stroke, strike-through. Icons are drawn in [-1, 1] on the rect's shorter side.
const char* const kShapeFragment = R"(
flat in vec2 vCentre;
in vec4 vColor;
in vec4 vA;
in vec4 vB;
out vec4 fragColor;

float sdBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
#if !defined(PLATES_ONLY) && !defined(BOX_ONLY)
float sdSegment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float dot2(vec2 v) { return dot(v, v); }
float sdHeart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    return sqrt(min(dot2(p - vec2(0.0, 1.0)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}
float sdStar5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
// An arc around +y spanning the angle whose sine and cosine are sc on either side.
float sdArc(vec2 p, vec2 sc, float ra, float rb) {
    p.x = abs(p.x);
    return ((sc.y * p.x > sc.x * p.y) ? length(p - sc * ra) : abs(length(p) - ra)) - rb;
}
float ring(vec2 p, float r, float w) { return abs(length(p) - r) - w; }

float speaker(vec2 p) {
    float body = sdBox(p - vec2(-0.58, 0.0), vec2(0.2, 0.24), 0.05);
    float cone = sdTriangle(p, vec2(-0.62, 0.0), vec2(-0.02, 0.62), vec2(-0.02, -0.62));
    return min(body, cone - 0.04);
}
float waves(vec2 p) {
    vec2 q = p - vec2(-0.02, 0.0);
    float wedge = abs(q.y) - q.x * 1.1;
    float w1 = max(ring(q, 0.38, 0.075), wedge);
    float w2 = max(ring(q, 0.7, 0.075), wedge);
    return min(w1, w2);
}
float sdCross(vec2 p, float s, float w) {
    return min(sdSegment(p, vec2(-s, -s), vec2(s, s)), sdSegment(p, vec2(-s, s), vec2(s, -s))) - w;
}

// The enemies' and pickups' silhouettes, each the outline of its model.
float hourglass(vec2 p) {
    vec2 q = vec2(p.x, abs(p.y));
    float glass = sdTriangle(q, vec2(-0.5, 0.66), vec2(0.5, 0.66), vec2(0.0, 0.04)) - 0.04;
    return min(glass, sdBox(q - vec2(0.0, 0.78), vec2(0.6, 0.09), 0.04));
}
float die(vec2 p) {
    vec2 q = abs(p) - vec2(0.36);
    float pips = min(length(p) - 0.14, length(q) - 0.14);
    return max(sdBox(p, vec2(0.76), 0.2), -pips);
}
float spikyBall(vec2 p) {
    const float sector = 6.2831853 / 10.0;
    float a = mod(atan(p.y, p.x) + sector * 0.5, sector) - sector * 0.5;
    vec2 q = length(p) * vec2(cos(a), sin(a));
    float spike = sdTriangle(q, vec2(0.4, 0.17), vec2(0.98, 0.0), vec2(0.4, -0.17)) - 0.02;
    return min(length(p) - 0.6, spike);
}
float ringedBall(vec2 p) {
    vec2 q = vec2(0.906 * p.x + 0.423 * p.y, -0.423 * p.x + 0.906 * p.y);
    float band = abs(length(q * vec2(1.0, 3.0)) - 0.92) / 3.0 - 0.05;
    float ball = max(length(p) - 0.56, -(band - 0.07));
    return min(ball, band);
}
float bomb(vec2 p) {
    float body = length(p - vec2(-0.1, -0.16)) - 0.66;
    float cap = sdBox(p - vec2(0.26, 0.42), vec2(0.14, 0.12), 0.03);
    float fuse = sdSegment(p, vec2(0.3, 0.5), vec2(0.5, 0.74)) - 0.06;
    float spark = length(p - vec2(0.6, 0.84)) - 0.13;
    return min(min(body, cap), min(fuse, spark));
}
float harvester(vec2 p) {
    float body = sdBox(p - vec2(-0.18, -0.04), vec2(0.5, 0.32), 0.08);
    float cab = sdBox(p - vec2(-0.36, 0.42), vec2(0.2, 0.16), 0.05);
    float drum = length(p - vec2(0.56, -0.24)) - 0.34;
    float wheel = length(p - vec2(-0.44, -0.5)) - 0.2;
    return min(min(body, cab), min(drum, wheel));
}

float icon(int shape, vec2 p) {
    if (shape == 10) {
        vec2 q = vec2(abs(p.x) - 0.3, p.y);
        return sdBox(q, vec2(0.15, 0.58), 0.06);
    }
    if (shape == 11) return sdHeart(vec2(p.x, p.y + 0.62) * 0.92) / 0.92;
    if (shape == 12) {
        float hands = min(sdSegment(p, vec2(0.0), vec2(0.0, 0.5)), sdSegment(p, vec2(0.0), vec2(0.36, 0.0)));
        hands -= 0.09;
        return min(ring(p, 0.78, 0.11), hands);
    }
    if (shape == 13) return sdStar5(p + vec2(0.0, 0.06), 0.92, 0.5) - 0.04;
    if (shape == 14) {
        float body = sdBox(p - vec2(0.0, -0.32), vec2(0.62, 0.5), 0.12);
        body = max(body, -(length(p - vec2(0.0, -0.26)) - 0.13));
        float shackle = abs(sdBox(p - vec2(0.0, 0.36), vec2(0.36, 0.5), 0.36)) - 0.11;
        return min(body, max(shackle, -p.y));
    }
    if (shape == 15) return min(speaker(p), waves(p));
    if (shape == 16) return min(speaker(p), sdCross(p - vec2(0.5, 0.0), 0.22, 0.08));
    if (shape == 17) {
        float heads = min(length((p - vec2(-0.42, -0.5)) * vec2(1.0, 1.25)) - 0.22,
                          length((p - vec2(0.5, -0.36)) * vec2(1.0, 1.25)) - 0.22);
        float stems = min(sdSegment(p, vec2(-0.24, -0.5), vec2(-0.24, 0.62)),
                          sdSegment(p, vec2(0.68, -0.36), vec2(0.68, 0.76))) - 0.06;
        float beam = sdSegment(p, vec2(-0.24, 0.56), vec2(0.68, 0.7)) - 0.12;
        return min(heads, min(stems, beam));
    }
    if (shape == 18) return sdTriangle(p, vec2(-0.45, 0.7), vec2(0.75, 0.0), vec2(-0.45, -0.7)) - 0.06;
    if (shape == 19) {
        // an arc open at the upper right, turned so its middle points down-left, and a head at one end
        vec2 q = vec2(-0.766 * p.x + 0.643 * p.y, -0.643 * p.x - 0.766 * p.y);
        float arc = sdArc(q, vec2(0.5, -0.866), 0.6, 0.12);
        vec2 end = vec2(0.104, 0.591), along = vec2(0.985, -0.174), outward = vec2(0.174, 0.985);
        float head = sdTriangle(p, end + along * 0.36, end - outward * 0.32, end + outward * 0.32) - 0.02;
        return min(arc, head);
    }
    if (shape == 20 || shape == 21) {
        vec2 q = shape == 21 ? vec2(-p.x, p.y) : p;
        float shaft = sdSegment(q, vec2(-0.65, 0.0), vec2(0.2, 0.0)) - 0.13;
        return min(shaft, sdTriangle(q, vec2(0.05, 0.55), vec2(0.75, 0.0), vec2(0.05, -0.55)) - 0.04);
    }
    if (shape == 22) return sdCross(p, 0.52, 0.13);
    if (shape == 23) {
        return min(sdSegment(p, vec2(-0.6, 0.02), vec2(-0.18, -0.42)),
                   sdSegment(p, vec2(-0.18, -0.42), vec2(0.62, 0.46))) - 0.13;
    }
    if (shape == 24) return min(ring(p, 0.82, 0.08), length(p) - 0.56);
    if (shape == 25) return hourglass(p);
    if (shape == 26) return die(p);
    if (shape == 27) return spikyBall(p);
    if (shape == 28) return ringedBall(p);
    if (shape == 29) return bomb(p);
    if (shape == 30) return harvester(p);
    return length(p) - 0.8;
}
#endif

void main() {
    vec2 at = gl_FragCoord.xy - vCentre;
    int shape = int(vA.x + 0.5);
    vec2 hs = vB.xy;
#ifdef BOX_ONLY
    float d = sdBox(at, hs, min(vA.z, min(hs.x, hs.y)));
#else
    float d;
    if (shape == 0) {
        d = sdBox(at, hs, min(vA.z, min(hs.x, hs.y)));
    } else if (shape == 1) {
        d = abs(sdBox(at, hs - vB.z * 0.5, min(vA.z, min(hs.x, hs.y)))) - vB.z * 0.5;
    } else {
        float s = min(hs.x, hs.y);
        vec2 p = at / s;
#ifdef PLATES_ONLY
        float dn = length(p) - 1.0;
#else
        float dn = shape == 2 ? length(p) - 1.0 : icon(shape, p);
        if (vB.w > 0.5) {
            float slash = sdSegment(p, vec2(-0.85, 0.85), vec2(0.85, -0.85));
            dn = min(max(dn, -(slash - 0.2)), slash - 0.09);
        }
#endif
        d = dn * s;
    }
#endif
    float edge = max(vA.w, 1.0);
    float alpha = clamp(0.5 - d / edge, 0.0, 1.0);
#ifndef BOX_ONLY
    if (vA.y < 1.0) {
        alpha *= clamp(vA.y * 2.0 * hs.x - (at.x + hs.x) + 0.5, 0.0, 1.0);
    }
#endif
    // Plates and buttons catch a little light from above; shadows and icons stay flat.
    float shade = shape <= 2 && vA.w == 0.0 ? 1.0 + 0.12 * clamp(at.y / hs.y, -1.0, 1.0) : 1.0;
    float a = vColor.a * alpha;
    fragColor = vec4(min(vColor.rgb * shade, 1.0) * a, a);
}
)";

// vUv: texel coordinates in the atlas. vA: the halo's colour and opacity.
const char* const kTextFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vA;
in vec4 vB;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    vec2 texel = texture(uAtlas, vUv / vec2(textureSize(uAtlas, 0))).rg;
    float ink = texel.r * vColor.a;
    float halo = min(texel.g * 1.6, 1.0) * vA.a * (1.0 - ink);
    fragColor = vec4(vColor.rgb * ink + vA.rgb * halo, ink + halo);
}
)";

}  // namespace UiShaders
