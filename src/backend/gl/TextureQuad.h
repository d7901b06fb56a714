#pragma once

#include "backend/gl/GlProgram.h"
#include "platform/Vec.h"

#include <string>

// A texture the window's size drawn over the whole bound framebuffer, texel for pixel: copied (a blit
// into the canvas of a page comes out black in Chromium's software WebGL), or laid over it
// premultiplied. Needs a current GL context.
class TextureQuad {
public:
    TextureQuad() = default;
    ~TextureQuad();
    TextureQuad(const TextureQuad&) = delete;
    TextureQuad& operator=(const TextureQuad&) = delete;

    bool Init(const std::string& versionLine, std::string& error);
    // Leaves blending, the scissor, depth and culling off.
    void Copy(unsigned texture, int widthPx, int heightPx) const;
    // Within the scissor, if one is set; leaves blending on, depth and culling off.
    void LayOver(unsigned texture, int widthPx, int heightPx) const;
    // As LayOver, the texture smoothly scaled by `scale` about `centre` (window pixels).
    void LayScaled(unsigned texture, int widthPx, int heightPx, float scale, const Vec2& centre) const;
    // A texture to draw or blit into, and to draw with this quad.
    static unsigned NewTexture(int widthPx, int heightPx);

private:
    void Draw(unsigned texture, int widthPx, int heightPx, float scale = 1, const Vec2& centre = {}) const;

    GlProgram program;
    unsigned vao = 0;
};
