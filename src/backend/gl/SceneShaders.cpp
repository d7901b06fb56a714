#include "backend/gl/SceneShaders.h"

namespace {
// One sun, a sky/ground ambient, a soft rim on models and the material's glow, lit per vertex: on software GL
// the pixels are the cost, and the board's surfaces are flat. A surface pattern is one sample of the pattern
// texture on world position, so it tiles over any mesh without texture coordinates.
const char* kLitVertex = R"(
uniform mat4 u_viewProj;
uniform mat4 u_model;
uniform vec3 u_tint;
uniform float u_glow;
uniform vec3 u_eye;
uniform vec3 u_lightDir;
uniform float u_rim;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec3 v_lit;
out vec3 v_add;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(u_model) * a_normal);
    vec3 toEye = normalize(u_eye - world.xyz);
    if (dot(n, toEye) < 0.0) n = -n;
    float sun = max(dot(n, u_lightDir), 0.0);
    vec3 ambient = mix(vec3(0.30, 0.28, 0.30), vec3(0.46, 0.50, 0.58), 0.5 + 0.5 * n.y);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * u_rim;
    v_lit = a_color.rgb * u_tint * (ambient + sun * vec3(0.78, 0.74, 0.66) + vec3(a_color.a + u_glow));
    v_add = rim * vec3(0.55, 0.65, 0.80);
    v_uv = (world.xz + world.y * vec2(0.37, 0.71)) * 0.125;
    gl_Position = u_viewProj * world;
}
)";

const char* kLitFragment = R"(
uniform sampler2D u_patterns;
uniform vec4 u_patternMask;
uniform float u_patternAmount;
in vec2 v_uv;
in vec3 v_lit;
in vec3 v_add;
out vec4 o_color;
void main() {
    vec3 lit = v_lit;
    if (u_patternAmount > 0.0) {
        lit *= 1.0 + u_patternAmount * (dot(texture(u_patterns, v_uv), u_patternMask) - 0.5);
    }
    o_color = vec4(clamp(lit + v_add, vec3(0.03), vec3(0.95)), 1.0);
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
    litU = {lit.Uniform("u_viewProj"),    lit.Uniform("u_model"),         lit.Uniform("u_tint"),
            lit.Uniform("u_glow"),        lit.Uniform("u_eye"),           lit.Uniform("u_lightDir"),
            lit.Uniform("u_patternMask"), lit.Uniform("u_patternAmount"), lit.Uniform("u_patterns"),
            lit.Uniform("u_rim")};
    spriteU = {sprite.Uniform("u_viewProj")};
    skyU = {sky.Uniform("u_top"), sky.Uniform("u_horizon")};
    return true;
}
