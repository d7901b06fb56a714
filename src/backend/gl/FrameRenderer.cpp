#include "backend/gl/FrameRenderer.h"

#include "backend/gl/GlHeaders.h"

bool FrameRenderer::Init(const std::string& versionLine, std::optional<bool> multisample,
                         std::string& error) {
    if (multisample) {
        target.Init(*multisample);
    } else {
        target.Init();
    }
    whole = std::make_unique<StillFrame>(versionLine.find(" es") == std::string::npos);
    return scenes.Init(versionLine, error) && ui.Init(versionLine, error) && layer.Init(versionLine, error);
}

void FrameRenderer::SetShortcuts(bool on) {
    shortcuts = on;
    scenes.SetShortcuts(on);
    ui.SetShortcuts(on);
}

void FrameRenderer::Draw(const Scene& scene, int widthPx, int heightPx, const SceneScope& scope) {
    ui.Prepare(scene, widthPx, heightPx);
    if (ui.HidesScene()) {
        Compose(nullptr, widthPx, heightPx);
    } else if (scope) {
        scope(scene, [&](const Scene& shown) { Compose(&shown, widthPx, heightPx); });
    } else {
        Compose(&scene, widthPx, heightPx);
    }
}

// Runs under the shown scene's game state, which its picture is gathered and drawn in.
void FrameRenderer::Compose(const Scene* shown, int widthPx, int heightPx) {
    ui.AppendKey(key);
    const bool stillInterface = layer.Repeats(key);
    key.push_back(shown ? scenes.Prepare(*shown, widthPx, heightPx) : 0);
    key.push_back(shown ? 1 : 0);
    const bool repeats = whole->Repeats(key) && shortcuts;
    if (ShowAgain(repeats, widthPx, heightPx)) {
        return;
    }
    // A frame that repeats whole is drawn in full once and kept, so the copies are exact.
    const bool layered = shown && !repeats && Layered(stillInterface, widthPx, heightPx);
    target.Begin(widthPx, heightPx);
    if (shown) {
        scenes.Draw();
    }
    if (layered) {
        const UiRenderer::Footprint& area = ui.Coverage();
        layer.Composite(widthPx, heightPx, area.x, area.y, area.width, area.height);
    } else {
        ui.Draw();
    }
    target.Resolve();
    if (repeats) {
        whole->Keep(widthPx, heightPx);  // the window's framebuffer, resolved
    }
}

bool FrameRenderer::ShowAgain(bool repeats, int widthPx, int heightPx) {
    if (!repeats) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return whole->Show(widthPx, heightPx);
}

bool FrameRenderer::Layered(bool still, int widthPx, int heightPx) {
    // A multisampled frame would take the layer's edges unsampled; hardware GL has the time anyway.
    if (!still || !shortcuts || target.Multisampled()) {
        return false;
    }
    // Laying the layer costs a pass over its rectangle: an interface drawn over less than one and a half
    // times that (a board's HUD) is cheaper drawn as it is.
    const UiRenderer::Footprint& area = ui.Coverage();
    if (area.drawn < kLayerGain * area.Bounds()) {
        return false;
    }
    return layer.Ready(widthPx, heightPx, [this] { ui.Draw(); });
}
