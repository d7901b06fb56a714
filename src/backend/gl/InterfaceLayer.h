#pragma once

#include "backend/gl/GlProgram.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The interface kept in a texture of its own while it stays the same over a 3D picture that does not (a
// panel or a menu over a board or a demo in play), and laid over each new picture in one pass instead of
// every plate, shadow and text being blended again. Premultiplied colour composes the same in one step as
// in many, short of the rounding of the steps between: a pixel may differ by a level or two. Needs a
// current GL context.
class InterfaceLayer {
public:
    InterfaceLayer() = default;
    ~InterfaceLayer();
    InterfaceLayer(const InterfaceLayer&) = delete;
    InterfaceLayer& operator=(const InterfaceLayer&) = delete;

    bool Init(const std::string& versionLine, std::string& error);
    // Whether `key` (all the interface is drawn from) equals the last frame's; a new one drops the kept
    // layer. Leaves `key` as it is.
    bool Repeats(const std::vector<uint32_t>& key);
    // Whether a layer of this size is kept; else draws it with `draw` into a new one and keeps that.
    // False where the driver gives no such framebuffer. Leaves the window's framebuffer bound.
    bool Ready(int widthPx, int heightPx, const std::function<void()>& draw);
    // Lays the kept layer over the bound framebuffer, within the window rectangle given (what it covers).
    void Composite(int widthPx, int heightPx, int x, int y, int across, int up) const;
    // How many frames took the layer rather than the interface drawn in full.
    long Composites() const { return composites; }

private:
    bool Allocate(int widthPx, int heightPx);
    void Release();

    GlProgram program;
    unsigned vao = 0;
    std::vector<uint32_t> last;
    bool holds = false;
    int width = 0;
    int height = 0;
    unsigned framebuffer = 0;
    unsigned texture = 0;
    mutable long composites = 0;
};
