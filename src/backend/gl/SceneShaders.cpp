#include "backend/gl/SceneShaders.h"

namespace {
const char* kLitVertex = R"(
uniform mat4 u_viewProj;
uniform mat4 u_model;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(u_model) * a_normal;
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
)";

// One sun, a sky/ground ambient, a soft rim and the material's glow; patterns are cheap value noise on
// world position so they tile over any mesh without texture coordinates.
const char* kLitFragment = R"(
uniform vec3 u_tint;
uniform float u_glow;
uniform vec3 u_eye;
uniform vec3 u_lightDir;
uniform int u_pattern;
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
out vec4 o_color;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0)), f.x), f.y);
}
float pattern(vec3 w) {
    if (u_pattern == 1) return 0.92 + 0.10 * noise(w.xz * 1.3) + 0.08 * hash(floor(w.xz * 6.0));
    if (u_pattern == 2) return 0.95 + 0.06 * sin(w.x * 2.1 + w.z * 0.7 + 2.0 * noise(w.xz * 0.6)) + 0.04 * noise(w.xz * 4.0);
    if (u_pattern == 3) return 0.96 + 0.05 * noise(w.xz * 0.8) + 0.04 * step(0.985, hash(floor(w.xz * 9.0)));
    if (u_pattern == 4) return 0.90 + 0.12 * noise(w.xz * 0.7 + w.y * 3.0);
    return 1.0;
}
void main() {
    vec3 n = normalize(v_normal);
    vec3 toEye = normalize(u_eye - v_world);
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 albedo = v_color.rgb * u_tint * pattern(v_world);
    float sun = max(dot(n, u_lightDir), 0.0);
    vec3 ambient = mix(vec3(0.30, 0.28, 0.30), vec3(0.46, 0.50, 0.58), 0.5 + 0.5 * n.y);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.22;
    vec3 c = albedo * (ambient + sun * vec3(0.78, 0.74, 0.66)) + rim * vec3(0.55, 0.65, 0.80)
           + albedo * (v_color.a + u_glow);
    o_color = vec4(clamp(c, vec3(0.02), vec3(0.97)), 1.0);
}
)";

const char* kSpriteVertex = R"(
uniform mat4 u_viewProj;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_uv;
layout(location = 2) in vec4 a_color;
out vec3 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* kSpriteFragment = R"(
in vec3 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    float d = length(v_uv.xy);
    float a;
    if (v_uv.z < 0.5) a = 1.0 - smoothstep(0.0, 1.0, d);
    else if (v_uv.z < 1.5) a = 1.0 - smoothstep(0.0, 0.18, abs(d - 0.78));
    else a = pow(max(1.0 - d, 0.0), 1.5);
    if (a <= 0.004) discard;
    o_color = v_color * a;
}
)";

// A triangle over the whole screen, at the far plane so the board hides it.
const char* kSkyVertex = R"(
out float v_height;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_height = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
uniform vec3 u_top;
uniform vec3 u_horizon;
in float v_height;
out vec4 o_color;
void main() { o_color = vec4(mix(u_horizon, u_top, smoothstep(0.3, 1.0, v_height)), 1.0); }
)";
}  // namespace

bool SceneShaders::Build(const std::string& versionLine, std::string& error) {
    if (!lit.Build(versionLine, kLitVertex, kLitFragment, error) ||
        !sprite.Build(versionLine, kSpriteVertex, kSpriteFragment, error) ||
        !sky.Build(versionLine, kSkyVertex, kSkyFragment, error)) {
        return false;
    }
    litU = {lit.Uniform("u_viewProj"), lit.Uniform("u_model"),    lit.Uniform("u_tint"),   lit.Uniform("u_glow"),
            lit.Uniform("u_eye"),      lit.Uniform("u_lightDir"), lit.Uniform("u_pattern")};
    spriteU = {sprite.Uniform("u_viewProj")};
    skyU = {sky.Uniform("u_top"), sky.Uniform("u_horizon")};
    return true;
}
