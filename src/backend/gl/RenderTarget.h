#pragma once

#include <string>

// Where a frame is drawn before it reaches the window: a 4x multisampled framebuffer resolved into the
// window's, or the window's own where multisampling would cost the frame rate (software GL).
class RenderTarget {
public:
    static constexpr int kSamples = 4;

    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Decides from the driver's name; call with the context current.
    void Init();
    // Multisamples if asked and the driver can; call with the context current.
    void Init(bool multisample);
    static bool IsSoftware(const std::string& rendererName);

    // Binds the framebuffer to draw a frame of this size into.
    void Begin(int widthPx, int heightPx);
    // Resolves into the window's framebuffer, which then holds the picture for a screenshot and the swap.
    void Resolve() const;
    bool Multisampled() const { return samples > 0; }

private:
    static bool WindowHasAlpha();
    void Release();

    int samples = 0;
    unsigned colorFormat = 0;
    int width = 0;
    int height = 0;
    unsigned framebuffer = 0;
    unsigned color = 0;
    unsigned depth = 0;
};
