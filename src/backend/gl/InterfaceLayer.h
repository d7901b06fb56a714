#pragma once

#include "backend/gl/TextureQuad.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The lower part of the interface kept in a texture of its own while it stays the same over a 3D
// picture that does not (a panel or a menu over a board or a demo in play): the quads under the first
// one that changes (all of them, on a still panel), laid over each new picture in one pass, the rest
// drawn over it as before. Premultiplied colour composes the same in one step as in many, short of the
// rounding of the steps between: a pixel may differ by a level or two. A box growing in (a panel's pop)
// is kept the same way, at full size, and laid scaled. Needs a current GL context.
class InterfaceLayer {
public:
    InterfaceLayer() = default;
    ~InterfaceLayer();
    InterfaceLayer(const InterfaceLayer&) = delete;
    InterfaceLayer& operator=(const InterfaceLayer&) = delete;

    bool Init(const std::string& versionLine, std::string& error);
    // The interface's vertices the kept layer holds; 0 when it holds none of this size.
    size_t Held(int widthPx, int heightPx) const { return widthPx == width && heightPx == height ? held : 0; }
    // Whether `key` (all the held vertices are drawn from, this frame) is what the layer was drawn from.
    bool Matches(const std::vector<uint32_t>& key) const { return held && key == drawnFrom; }
    // Draws a new layer of the first `vertices` with `draw`, from `key`, covering `area` (x, y, width,
    // height). False where the driver gives no such framebuffer. Leaves the window's framebuffer bound.
    bool Fill(int widthPx, int heightPx, size_t vertices, std::vector<uint32_t> key, const std::array<int, 4>& area,
              const std::function<void()>& draw);
    // Lays the kept layer over the bound framebuffer.
    void Composite() const;
    // Lays it smoothly scaled by `scale` about `centre` (window pixels), as a picture that grows in.
    void LayScaled(float scale, const Vec2& centre) const;
    // Draws a layer with `draw` and lays it over the bound framebuffer, as it is and scaled, keeping nothing:
    // software GL builds the code for drawing into a layer and laying it on first use, which would stall
    // that frame.
    void Warm(int widthPx, int heightPx, const std::function<void()>& draw);
    // How many frames took the layer.
    long Composites() const { return composites; }

private:
    bool Allocate(int widthPx, int heightPx);
    void Lay() const;
    void Release();

    TextureQuad quad;
    std::vector<uint32_t> drawnFrom;
    size_t held = 0;
    std::array<int, 4> covered{};
    int width = 0;
    int height = 0;
    unsigned framebuffer = 0;
    unsigned texture = 0;
    mutable long composites = 0;
};
