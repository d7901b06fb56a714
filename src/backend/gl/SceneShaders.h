#pragma once

#include "backend/gl/GlProgram.h"

#include <string>

// The three programs of the 3D pass and their uniform locations.
class SceneShaders {
public:
    // Shader locations of the vertex attributes, shared by every vertex layout.
    static constexpr unsigned kPosition = 0;
    static constexpr unsigned kNormal = 1;
    static constexpr unsigned kColor = 2;
    static constexpr unsigned kUv = 1;

    // Surface patterns of the lit program.
    enum Pattern { kPlain = 0, kGrass = 1, kSand = 2, kSnow = 3, kSoil = 4 };

    bool Build(const std::string& versionLine, std::string& error);

    GlProgram lit;
    GlProgram sprite;
    GlProgram sky;

    struct LitUniforms {
        int viewProj, model, tint, glow, eye, lightDir, patternMask, patternAmount, patterns, rim;
    } litU{};
    struct SpriteUniforms {
        int viewProj;
    } spriteU{};
    struct SkyUniforms {
        int top, horizon;
    } skyU{};
};
