/*
 * Draws part of the interface into an off-screen texture, then lays that texture over the bound
 * framebuffer as often as wanted, at full size or scaled. Fill sizes the texture, runs the
 * caller's drawing and records the key, the covered rectangle and the vertex count, which Held and
 * Matches check before the layer is used again. Laying is confined by scissor to the rectangle of
 * the last Fill.
 */
#include "backend/gl/InterfaceLayer.h"

#include "backend/gl/GlHeaders.h"

#include <cmath>

InterfaceLayer::~InterfaceLayer() { Release(); }

bool InterfaceLayer::Init(const std::string& versionLine, std::string& error) {
    return quad.Init(versionLine, error);
}

bool InterfaceLayer::Fill(int widthPx, int heightPx, size_t vertices, std::vector<uint32_t> key,
                          const std::array<int, 4>& area, const std::function<void()>& draw) {
    // Dropped before anything can fail, so a layer that could not be allocated never matches an
    // old key.
    held = 0;
    if (!Allocate(widthPx, heightPx)) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, widthPx, heightPx);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    draw();  // premultiplied "over" on a clear layer leaves its coverage in alpha
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawnFrom = std::move(key);
    covered = area;
    held = vertices;
    return true;
}

void InterfaceLayer::Composite() const {
    Lay();
    ++composites;
}

// The scissor box is scaled as the picture is and rounded outwards, so partly covered edge pixels
// are not cut off. A box from x = 100 to 300 at scale 0.5 about 200 runs from 150 to 250.
void InterfaceLayer::LayScaled(float scale, const Vec2& centre) const {
    auto scaled = [&](float at, float about) { return about + (at - about) * scale; };
    const int x0 = static_cast<int>(std::floor(scaled(static_cast<float>(covered[0]), centre.x)));
    const int y0 = static_cast<int>(std::floor(scaled(static_cast<float>(covered[1]), centre.y)));
    const int x1 = static_cast<int>(std::ceil(scaled(static_cast<float>(covered[0] + covered[2]), centre.x)));
    const int y1 = static_cast<int>(std::ceil(scaled(static_cast<float>(covered[1] + covered[3]), centre.y)));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    quad.LayScaled(texture, width, height, scale, centre);
    glDisable(GL_SCISSOR_TEST);
}

void InterfaceLayer::Warm(int widthPx, int heightPx, const std::function<void()>& draw) {
    // A count of 0 makes Held and Matches report nothing kept, while the texture stays allocated
    // for the next Fill of this size. Lay is called directly so that the composite count does not
    // change.
    if (Fill(widthPx, heightPx, 0, {}, {0, 0, widthPx, heightPx}, draw)) {
        Lay();
        LayScaled(1, {});
    }
}

void InterfaceLayer::Lay() const {
    glEnable(GL_SCISSOR_TEST);
    glScissor(covered[0], covered[1], covered[2], covered[3]);
    quad.LayOver(texture, width, height);
    glDisable(GL_SCISSOR_TEST);
}

bool InterfaceLayer::Allocate(int widthPx, int heightPx) {
    if (framebuffer && widthPx == width && heightPx == height) {
        return true;
    }
    // Release also zeroes the size, so after a failure the next call tries again instead of taking
    // the early return.
    Release();
    texture = TextureQuad::NewTexture(widthPx, heightPx);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    width = widthPx;
    height = heightPx;
    return true;
}

void InterfaceLayer::Release() {
    if (framebuffer) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        framebuffer = texture = 0;
    }
    width = height = 0;
    // The kept vertices go with the texture that held them.
    held = 0;
}
