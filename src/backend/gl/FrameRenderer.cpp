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
    return scenes.Init(versionLine, error) && ui.Init(versionLine, error);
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
    key.push_back(shown ? scenes.Prepare(*shown, widthPx, heightPx) : 0);
    key.push_back(shown ? 1 : 0);
    const bool repeats = whole->Repeats(key) && shortcuts;
    if (ShowAgain(repeats, widthPx, heightPx)) {
        return;
    }
    target.Begin(widthPx, heightPx);
    if (shown) {
        scenes.Draw();
    }
    ui.Draw();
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
