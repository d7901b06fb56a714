#include "backend/gl/FrameRenderer.h"

#include "backend/gl/FloatBits.h"
#include "backend/gl/GlHeaders.h"

bool FrameRenderer::Init(const std::string& versionLine, std::optional<bool> multisample,
                         std::string& error) {
    if (multisample) {
        target.Init(*multisample);
    } else {
        target.Init();
    }
    const bool multisampledCopies = versionLine.find(" es") == std::string::npos;
    whole = std::make_unique<StillFrame>(multisampledCopies);
    under = std::make_unique<StillFrame>(multisampledCopies);
    return whole->Init(versionLine, error) && under->Init(versionLine, error) && scenes.Init(versionLine, error) &&
           ui.Init(versionLine, error) && layer.Init(versionLine, error) && grown.Init(versionLine, error);
}

void FrameRenderer::SetShortcuts(bool on) {
    shortcuts = on;
    scenes.SetShortcuts(on);
    ui.SetShortcuts(on);
}

void FrameRenderer::Draw(const Scene& scene, int widthPx, int heightPx, const SceneScope& scope) {
    ui.Prepare(scene, widthPx, heightPx);
    if (!warm && shortcuts) {
        Warm(widthPx, heightPx);
    }
    if (ui.HidesScene()) {
        Compose(nullptr, widthPx, heightPx);
    } else if (scope) {
        scope(scene, [&](const Scene& shown) { Compose(&shown, widthPx, heightPx); });
    } else {
        Compose(&scene, widthPx, heightPx);
    }
}

// Takes the copies' and the layer's first-use cost before the first frame, which draws over what they leave.
void FrameRenderer::Warm(int widthPx, int heightPx) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    whole->Warm(widthPx, heightPx);
    under->Warm(widthPx, heightPx);
    const auto drawAll = [this] { ui.Draw(0, ui.Vertices()); };
    if (!target.Multisampled()) {
        layer.Warm(widthPx, heightPx, drawAll);
    }
    grown.Warm(widthPx, heightPx, drawAll);
    warm = true;
}

// Runs under the shown scene's game state, which its picture is gathered and drawn in.
void FrameRenderer::Compose(const Scene* shown, int widthPx, int heightPx) {
    ui.AppendKey(key);
    AppendGrowth(key);
    const uint32_t picture = shown ? scenes.Prepare(*shown, widthPx, heightPx) : 0;
    const bool pictureMoves = shown && picture != lastPicture;
    lastPicture = picture;
    key.push_back(picture);
    key.push_back(shown ? 1 : 0);
    const bool repeats = whole->Repeats(key) && shortcuts;
    if (ShowAgain(repeats, widthPx, heightPx)) {
        return;
    }
    // Over a still picture a frame that repeats is drawn in full, so that its copies are exact, and is soon
    // kept; one that changes as the one before did (a fade, a filling bar) takes the layer as over a
    // moving picture.
    const bool interfaceMoves = !repeats && changedBefore;
    changedBefore = !repeats;
    const std::optional<UiRenderer::Growth> growth = Grown(widthPx, heightPx);
    const bool growsOverStill = growth && shown && !pictureMoves;
    const size_t layered = !growsOverStill && (pictureMoves || interfaceMoves) ? Layered(widthPx, heightPx) : 0;
    target.Begin(widthPx, heightPx);
    // A panel opening: the game under it has most likely stopped.
    const bool opens = growth && !grewBefore;
    grewBefore = growth.has_value();
    const size_t drawn = growsOverStill ? DrawUnder(picture, growth->first, widthPx, heightPx)
                                        : DrawPicture(shown, layered, opens);
    DrawInterface(drawn, growth);
    target.Resolve();
    if (repeats) {
        whole->Keep(widthPx, heightPx);  // the window's framebuffer, resolved
    }
}

// The 3D picture and the layer over it, if any; the interface's vertices drawn so far.
size_t FrameRenderer::DrawPicture(const Scene* shown, size_t layered, bool likelyStill) {
    if (shown) {
        scenes.Draw(likelyStill);
    }
    if (layered) {
        layer.Composite();
    }
    return layered;
}

// A box growing in over a still picture: the picture and the interface under the box stay as they are,
// so from their second frame they are kept together and shown again by one copy.
size_t FrameRenderer::DrawUnder(uint32_t picture, size_t growthFirst, int widthPx, int heightPx) {
    underKey.push_back(picture);
    ui.AppendKey(underKey, growthFirst);
    const bool again = under->Repeats(underKey) && shortcuts;
    if (!again || !under->Show(widthPx, heightPx)) {
        scenes.Draw();
        ui.Draw(0, growthFirst);
        if (again) {
            under->Keep(widthPx, heightPx);
        }
    }
    return growthFirst;
}

void FrameRenderer::AppendGrowth(std::vector<uint32_t>& to) const {
    if (const std::optional<UiRenderer::Growth>& growth = ui.Growing()) {
        for (const float f : {growth->scale, growth->centre.x, growth->centre.y}) {
            to.push_back(FloatBits(f));
        }
    }
}

// A box growing in is drawn at full size once into a layer of its own, then laid scaled each frame; grown,
// it is laid at full size while it stays as it was drawn, so the frames that it comes to rest on cost no
// more than those of its growth.
std::optional<UiRenderer::Growth> FrameRenderer::Grown(int widthPx, int heightPx) {
    const bool growing = ui.Growing().has_value();
    const std::optional<UiRenderer::Growth> growth = growing ? ui.Growing() : rested;
    rested.reset();
    if (!growth || growth->end > ui.Vertices()) {
        return std::nullopt;
    }
    grownKey.clear();
    ui.AppendKey(grownKey, growth->end, growth->first);
    const bool held = grown.Held(widthPx, heightPx) == growth->end && grown.Matches(grownKey);
    // Grown, a box that changed is drawn as it is; without its layer one growing in shows at full size.
    if (!held && !(growing && FillGrown(*growth, widthPx, heightPx))) {
        return std::nullopt;
    }
    rested = UiRenderer::Growth{growth->first, growth->end, 1, growth->centre};
    return growth;
}

bool FrameRenderer::FillGrown(const UiRenderer::Growth& growth, int widthPx, int heightPx) {
    const UiRenderer::Footprint area = ui.Coverage(growth.end, growth.first);
    return grown.Fill(widthPx, heightPx, growth.end, std::move(grownKey), {area.x, area.y, area.width, area.height},
                      [this, growth] { ui.Draw(growth.first, growth.end); });
}

void FrameRenderer::DrawInterface(size_t from, const std::optional<UiRenderer::Growth>& growth) {
    if (!growth || growth->end <= from) {
        ui.Draw(from);
        return;
    }
    ui.Draw(from, growth->first);
    grown.LayScaled(growth->scale, growth->centre);
    ui.Draw(growth->end);
}

bool FrameRenderer::ShowAgain(bool repeats, int widthPx, int heightPx) {
    if (!repeats) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return whole->Show(widthPx, heightPx);
}

size_t FrameRenderer::Layered(int widthPx, int heightPx) {
    // A multisampled frame would take the layer's edges unsampled; hardware GL has the time anyway.
    if (!shortcuts || target.Multisampled()) {
        return 0;
    }
    const size_t held = layer.Held(widthPx, heightPx);
    if (held && held <= ui.Vertices()) {
        layerKey.clear();
        ui.AppendKey(layerKey, held);
        if (layer.Matches(layerKey)) {
            return held;
        }
    }
    const size_t still = ui.StillVertices();
    const UiRenderer::Footprint area = ui.Coverage(still);
    if (!WorthALayer(area)) {
        return 0;
    }
    layerKey.clear();
    ui.AppendKey(layerKey, still);
    const bool filled =
        layer.Fill(widthPx, heightPx, still, std::move(layerKey), {area.x, area.y, area.width, area.height},
                   [this, still] { ui.Draw(0, still); });
    return filled ? still : 0;
}

// Laying the layer costs a pass over its rectangle: an interface drawn over less than one and a half times
// that (a board's HUD) is cheaper drawn as it is.
bool FrameRenderer::WorthALayer(const UiRenderer::Footprint& area) {
    return area.drawn > 0 && area.drawn >= kLayerGain * area.Bounds();
}
