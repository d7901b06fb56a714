/*
 * Runs the game on the page's canvas: browser callbacks measure the time gone by, fit the canvas,
 * step the game and draw it. Play and Test both build a host, hand it what it must own and call
 * Open before they register a frame callback, because a frame draws through the renderer that Open
 * makes. The callbacks hold a plain pointer to the host, so the caller must keep the returned
 * object alive while they run. The canvas size and the last frame's time are shared between
 * frames, the visibility handler and the JSON helpers.
 */
#include "backend/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "app/BackgroundVerdicts.h"
#include "app/FocusPause.h"
#include "app/FramePacing.h"
#include "app/SimRunner.h"
#include "app/Snapshot.h"
#include "backend/al/AlAudioDevice.h"
#include "backend/web/WebApp.h"
#include "backend/web/WebPage.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Toggle.h"
#include "platform/UiLayout.h"
#include "presentation/MusicManager.h"

namespace {
constexpr const char* kGlslVersion = "#version 300 es";
}  // namespace

WebHost::WebHost(Engine& e) : engine(e), input(e) {}

WebHost::~WebHost() {
    // Members are destroyed only after this body, so the renderer is dropped by hand while the
    // context its GL objects belong to still exists.
    frames.reset();
    if (context) {
        emscripten_webgl_destroy_context(context);
    }
}

std::unique_ptr<WebHost> WebHost::Play(std::unique_ptr<Engine> engine) {
    auto host = std::make_unique<WebHost>(*engine);
    // Moving the pointer leaves the Engine itself in place, so the reference the host took a line
    // earlier stays valid.
    host->ownedEngine = std::move(engine);
    if (!host->Open()) {
        return nullptr;
    }
    host->input.Listen(kCanvas, kStage);
    emscripten_set_visibilitychange_callback(host.get(), true, &OnVisibility);
    emscripten_request_animation_frame_loop(&AnimationFrame, host.get());
    return host;
}

std::unique_ptr<WebHost> WebHost::Test(std::unique_ptr<SimRunner> runner) {
    auto host = std::make_unique<WebHost>(runner->GetEngine());
    host->runner = std::move(runner);
    if (!host->Open()) {
        return nullptr;
    }
    emscripten_set_timeout(&TestFrame, kTestFrameMs, host.get());
    return host;
}

bool WebHost::Open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = false;  // the render target multisamples where it pays
    context = emscripten_webgl_create_context(kCanvas, &attributes);
    // The handle is signed: zero or a negative number means that no context was made.
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        WebPage::ShowNote("noWebGl");
        return false;
    }
    std::string error;
    frames = std::make_unique<FrameRenderer>();
    if (!frames->Init(kGlslVersion, Multisample(), error)) {
        WebPage::ShowNote("noRenderer", error);
        return false;
    }
    return true;
}

// `?antialias=on|off` decides; else software GL draws without multisampling, as on the desktop.
bool WebHost::Multisample() {
    const auto query = WebPage::Query();
    const auto asked = query.find("antialias");
    // The renderer's name is read from the current GL context, so this has to run after Open has
    // made one current. An `antialias` value other than "on", an empty one included, turns
    // multisampling off.
    return asked != query.end() ? asked->second == "on" : !RenderTarget::IsSoftware(WebPage::GlRenderer());
}

void WebHost::StartSound() {
    if (soundStarted || runner) {
        return;  // a test run stays silent, as `sim` is
    }
    // Set before the device is opened, so a failed open is not tried again at the next press.
    soundStarted = true;
    if (auto device = AlAudioDevice::Open()) {
        engine.SetAudio(std::move(device));
        // The scene began on the silent device before the player's first touch let the page sound.
        if (MusicManager* music = MusicManager::instance.Get()) {
            music->Play();
        }
    }
}

EM_BOOL WebHost::AnimationFrame(double nowMs, void* self) {
    auto& host = *static_cast<WebHost*>(self);
    // A negative lastFrameMs marks the first frame and the first one after the tab was hidden or
    // shown again. Such a frame counts as zero seconds and skips the pacing test below, so it is
    // drawn at once.
    const double elapsed = host.lastFrameMs < 0 ? 0 : (nowMs - host.lastFrameMs) / 1000.0;
    const bool resized = host.FitCanvas();  // a resized canvas is blank until drawn
    if (!resized && host.lastFrameMs >= 0 &&
        !FramePacing::Due(FramePacing::Seconds(elapsed), Time::targetFrameRate)) {
        return true;  // the screen asks for fewer frames than the display shows; the last one stays up
    }
    // A skipped frame returns before this line, so its time is not lost: at 60 Hz, if one callback
    // is skipped, the next measures about 33 ms instead of 17.
    host.lastFrameMs = nowMs;
    host.input.PollGamepads();
    if (!host.hidden) {
        const Vec2 size{static_cast<float>(host.width), static_cast<float>(host.height)};
        host.engine.input.SetPixelsPerUnit(UiLayout::Scale(size));  // drags scroll with the finger
        host.engine.input.SetWindowSize(size);                      // the level grid fits the window
        // After a long stall the game moves on by a quarter of a second at most: a gap of 2 s
        // becomes a step of 0.25 s.
        const float dt = std::clamp(static_cast<float>(elapsed), 0.0f, kMaxFrame);
        host.attract.CatchInput();
        host.engine.Step(dt);
        BackgroundVerdicts::PlayBetweenFrames(host.engine, false);
        ++host.framesPlayed;
        host.attract.Update(dt);
        host.announcer.Update(host.engine);
    }
    host.DrawFrame(true);
    return true;
}

void WebHost::TestFrame(void* self) {
    auto& host = *static_cast<WebHost*>(self);
    std::ostringstream unused;  // the page shows the last snapshot only
    const bool more = host.runner->StepFrame(unused);
    host.FitCanvas();
    host.DrawFrame(false);  // a scripted picture shows no stray hover
    if (more) {
        // The timer fires once, so each frame asks for the next. When the runner has no more
        // frames the chain ends, and the title changes after the snapshot is in place.
        emscripten_set_timeout(&TestFrame, kTestFrameMs, self);
    } else {
        host.FinishTest("done", host.runner->LastSnapshot());
    }
}

std::string WebHost::PlaySnapshot() const {
    // framesPlayed is a count and the snapshot takes an index: after 10 frames this passes 9,
    // before the first one -1.
    return Snapshot::Take(engine, framesPlayed - 1, false, {}).dump();
}

std::string WebHost::ButtonBoxes() const {
    nlohmann::json boxes = nlohmann::json::array();
    const Scene* scene = engine.ActiveScene();
    if (!scene) {
        return boxes.dump();
    }
    const Vec2 window{static_cast<float>(width), static_cast<float>(height)};
    const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    for (const auto& object : scene->Objects()) {
        if (!object->IsActive()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            const auto* widget = dynamic_cast<const Widget*>(component.get());
            // A component that is no Widget leaves `widget` null, and casting null gives null
            // again, so it is skipped here and never dereferenced below.
            if (!dynamic_cast<const Button*>(widget) && !dynamic_cast<const Toggle*>(widget)) {
                continue;
            }
            // The box is in canvas pixels with y growing upward, while the page counts CSS pixels
            // downward. In a window 1200 high at ratio 2, a box with min.y 100 and height 80 gets
            // y = (1200 - 100 - 80) / 2 = 510.
            const ScreenRect box = UiLayout::Place(*widget, window);
            boxes.push_back({{"name", object->name},
                             {"x", box.min.x / ratio},
                             {"y", (window.y - box.min.y - box.size.y) / ratio},  // from the top
                             {"width", box.size.x / ratio},
                             {"height", box.size.y / ratio}});
        }
    }
    return boxes.dump();
}

void WebHost::FinishTest(const std::string& title, const std::string& text) {
    WebPage::ShowSnapshot(text);
    WebPage::SetTitle(title);
}

EM_BOOL WebHost::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& host = *static_cast<WebHost*>(self);
    host.hidden = event->hidden;
    WebPage::SuspendSound(host.hidden);  // a paused game in a hidden tab makes no sound either
    if (host.hidden) {
        FocusPause::FocusLost(host.engine);
    } else {
        host.lastFrameMs = -1;  // the time away is no frame
    }
    return false;
}

bool WebHost::FitCanvas() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // CSS size times ratio gives canvas pixels, rounded to the nearest: 390 at 2.625 is 1023.75,
    // so 1024. A canvas laid out with no size still counts as one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    const bool resized = w != width || h != height;
    if (resized) {
        emscripten_set_canvas_element_size(kCanvas, w, h);
        width = w;
        height = h;
    }
    // Passed on at every call, since the ratio can change while the pixel size does not: 800 CSS
    // pixels at ratio 1 and 400 at ratio 2 both make 800.
    input.SetScale({static_cast<float>(w), static_cast<float>(h)}, ratio);
    UiLayout::SetPixelRatio(static_cast<float>(ratio));  // touch sizes are in CSS pixels
    return resized;
}

void WebHost::DrawFrame(bool showPointer) {
    if (const Scene* scene = engine.ActiveScene()) {
        if (showPointer) {
            frames->SetPointer(input.Pointer(), input.PointerDown());
        }
        frames->Draw(*scene, width, height, std::bind_front(&AttractMode::DrawScene, &attract));
    }
    // This stands outside the scene check, so the page gets its one call after the first pass even
    // if no scene was active.
    if (!drawnOnce) {
        drawnOnce = true;
        WebPage::FirstFrameShown();
    }
}
