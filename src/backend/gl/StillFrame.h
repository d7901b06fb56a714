#pragma once

#include "backend/gl/TextureQuad.h"

#include <cstdint>
#include <string>
#include <vector>

// The last picture (a 3D scene, or a whole frame), kept while what it was drawn from stays the same (a
// paused board under a panel, a panel that is still), so it is shown again by one copy instead of
// being drawn again. Needs a current GL context.
class StillFrame {
public:
    explicit StillFrame(bool multisampledCopies = true) : copiesMultisampled(multisampledCopies) {}
    ~StillFrame();
    StillFrame(const StillFrame&) = delete;
    StillFrame& operator=(const StillFrame&) = delete;

    bool Init(const std::string& versionLine, std::string& error) { return quad.Init(versionLine, error); }

    // Whether `key` (all that a picture is drawn from) equals the last frame's; a new one drops the
    // kept picture. Takes the key's contents and leaves the vector empty for reuse.
    bool Repeats(std::vector<uint32_t>& key);
    // Copies the kept picture into the bound framebuffer; false when there is none kept for it.
    bool Show(int widthPx, int heightPx) const;
    // Keeps a copy of what the bound framebuffer holds.
    void Keep(int widthPx, int heightPx);
    // Copies the bound framebuffer there and back once, keeping nothing: software GL builds its copy
    // code on first use, which would otherwise stall the frame a screen first comes to rest on.
    void Warm(int widthPx, int heightPx);

private:
    struct Target {
        int width = 0;
        int height = 0;
        int samples = 0;
        bool alpha = false;
        bool operator==(const Target&) const = default;
    };
    static Target Bound(int widthPx, int heightPx);
    bool Allocate(const Target& target);
    void Release();

    const bool copiesMultisampled;  // GL ES cannot copy into a multisampled framebuffer
    std::vector<uint32_t> last;
    Target kept;
    bool holds = false;
    TextureQuad quad;  // shows a copy that is not multisampled
    unsigned framebuffer = 0;
    unsigned color = 0;  // a renderbuffer multisampled, else a texture
};
