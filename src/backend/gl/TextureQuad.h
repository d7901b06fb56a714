#pragma once

#include "backend/gl/GlProgram.h"

#include <string>

// A texture the window's size copied over the whole bound framebuffer, texel for pixel, by drawing it:
// a blit into the canvas of a page comes out black in Chromium's software WebGL. Needs a current GL
// context.
class TextureQuad {
public:
    TextureQuad() = default;
    ~TextureQuad();
    TextureQuad(const TextureQuad&) = delete;
    TextureQuad& operator=(const TextureQuad&) = delete;

    bool Init(const std::string& versionLine, std::string& error);
    // Leaves blending, the scissor, depth and culling off.
    void Copy(unsigned texture, int widthPx, int heightPx) const;
    // A texture to copy into with a blit and out of with Copy.
    static unsigned NewTexture(int widthPx, int heightPx);

private:
    GlProgram program;
    unsigned vao = 0;
};
