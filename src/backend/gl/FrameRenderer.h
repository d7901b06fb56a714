#pragma once

#include "backend/gl/InterfaceLayer.h"
#include "backend/gl/RenderTarget.h"
#include "backend/gl/SceneRenderer.h"
#include "backend/gl/StillFrame.h"
#include "backend/gl/UiRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Scene;

// One frame in the window: the 3D picture under the interface, through the render target. A frame
// drawn from the same picture and the same interface, bit for bit, as the one before (a panel over
// a paused board, a still menu) is kept after its second time and shown again by one copy; an
// interface that stays the same over a picture that moves is kept as a layer and laid over it in one
// pass, where the frame is not multisampled.
class FrameRenderer {
public:
    // Calls `draw` with the scene whose 3D picture the frame shows, under that scene's game state.
    using SceneScope = std::function<void(const Scene& scene, const std::function<void(const Scene&)>& draw)>;

    FrameRenderer() = default;
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // `multisample` unset lets the driver's name decide. False with the reason when a shader or
    // the font does not load.
    bool Init(const std::string& versionLine, std::optional<bool> multisample, std::string& error);
    void SetPointer(const Vec2& position, bool down) { ui.SetPointer(position, down); }
    // Off, every frame and every part of it is drawn in full; the picture is the same.
    void SetShortcuts(bool on);
    // Leaves the frame in the window's framebuffer. Without a scope the scene shows its own picture.
    void Draw(const Scene& scene, int widthPx, int heightPx, const SceneScope& scope = {});
    // How many frames laid a kept interface over a new 3D picture.
    long LayeredFrames() const { return layer.Composites(); }

private:
    static constexpr double kLayerGain = 1.5;

    void Warm(int widthPx, int heightPx);
    void Compose(const Scene* shown, int widthPx, int heightPx);
    bool ShowAgain(bool repeats, int widthPx, int heightPx);
    size_t DrawPicture(const Scene* shown, size_t layered, bool likelyStill);
    size_t DrawUnder(uint32_t picture, size_t growthFirst, int widthPx, int heightPx);
    // The scale of a box shown growing in, which its vertices do not hold.
    void AppendGrowth(std::vector<uint32_t>& to) const;
    // The box growing in, or grown, that its layer shows this frame, drawing the layer if need be.
    std::optional<UiRenderer::Growth> Grown(int widthPx, int heightPx);
    // Draws the box growing in into its layer, from `grownKey`; false where the driver gives no layer.
    bool FillGrown(const UiRenderer::Growth& growth, int widthPx, int heightPx);
    void DrawInterface(size_t from, const std::optional<UiRenderer::Growth>& growth);
    // How many of the interface's vertices this frame takes from the kept layer, drawing a new one if
    // need be: 0 draws all in full.
    size_t Layered(int widthPx, int heightPx);
    // Whether a layer of quads that cover `area` saves more than laying it costs.
    static bool WorthALayer(const UiRenderer::Footprint& area);

    RenderTarget target;
    SceneRenderer scenes;
    UiRenderer ui;
    InterfaceLayer layer;
    InterfaceLayer grown;  // a box growing in, at full size
    std::optional<UiRenderer::Growth> rested;  // the box last grown in, at full size
    std::unique_ptr<StillFrame> whole;
    std::unique_ptr<StillFrame> under;  // a still picture and the interface under a box growing in
    std::vector<uint32_t> key;
    std::vector<uint32_t> layerKey;
    std::vector<uint32_t> grownKey;
    std::vector<uint32_t> underKey;
    uint32_t lastPicture = 0;
    bool shortcuts = true;
    bool warm = false;
    bool grewBefore = false;     // the frame before showed a box growing in
    bool changedBefore = false;  // the frame before did not repeat the one before it
};
