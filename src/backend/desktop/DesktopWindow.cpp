/*
 * Runs the game in an SDL window: Run opens the recording, then the window and renderer, and hands
 * over to Loop. A pass of Loop polls events, applies the script, steps the engine, draws, swaps
 * and sleeps until the next frame is due. With FixedStep the step's length comes from the script
 * and the player's input is ignored; otherwise the clock sets it, and stepping stops while the
 * window lacks focus. A recorder, when present, gets each step's length before the engine takes
 * it.
 */
#include "backend/desktop/DesktopWindow.h"

#include "app/BackgroundVerdicts.h"
#include "app/GameSetup.h"
#include "app/PlayOptions.h"
#include "app/ScriptPlayer.h"
#include "backend/desktop/GlWindow.h"
#include "backend/gl/GlHeaders.h"
#include "backend/gl/Screenshot.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UiLayout.h"
#include "ui/UiFocus.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <ostream>
#include <thread>

namespace {
constexpr const char* kTitle = "Velna Torvik 3D";
constexpr const char* kGlslVersion = "#version 330 core";
constexpr Uint32 kUnfocusedWaitMs = 100;
}  // namespace

int DesktopWindow::Run(Engine& engine, ScriptPlayer& script, const PlayOptions& options, std::ostream& out,
                       std::ostream& err) {
    DesktopWindow host(engine, options);
    // The recorder must exist before Open, because CreateWindow asks Recording() whether the
    // window may be resized.
    if (!options.record.empty() && !(host.recorder = ScriptRecorder::Open(options.record, err))) {
        return GameSetup::kExitUsage;
    }
    if (!host.Open(err)) {
        return 1;
    }
    host.StartRecording(script);
    return host.Loop(script, out, err);
}

DesktopWindow::DesktopWindow(Engine& e, const PlayOptions& o)
    : engine(e),
      options(o),
      pacing(FramePacing::For(o)),
      attract(e),
      stats(RunStats::Clock::now()),
      fullscreen(o.fullscreen) {}

DesktopWindow::~DesktopWindow() {
    // Members are destroyed only after this body, too late for the renderer, so it is released by
    // hand while its context still exists. The context and window may be null after a failed Open.
    frames.reset();
    if (context) {
        SDL_GL_DeleteContext(context);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
}

bool DesktopWindow::CreateWindow() {
    // Desktop fullscreen keeps the display's own mode, so the window may not have the width and
    // height of the options.
    const Uint32 resizable = Recording() ? 0 : SDL_WINDOW_RESIZABLE;
    return GlWindow::Create(kTitle, options.width, options.height,
                            resizable | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0), window, context);
}

bool DesktopWindow::Open(std::ostream& err) {
    // The order matters: the environment is checked before SDL starts, and the driver's name is
    // known only once video is initialised.
    if (!HasDisplay() || SDL_Init(SDL_INIT_VIDEO) != 0 || !HasWindowDriver()) {
        err << "velna-torvik: no display to open a window on; `velna-torvik sim` runs the game headless\n";
        return false;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no controller support is no reason to stop
    if (!CreateWindow()) {
        err << "velna-torvik: cannot open an OpenGL 3.3 window (" << SDL_GetError()
            << "); `velna-torvik sim` runs the game headless\n";
        return false;
    }
    const bool wantsVsync = pacing.WantsVsync();
    // The swap interval belongs to the current context, so this follows CreateWindow. The flag is
    // true only when vsync was both wanted and granted; successfully turning it off still gives
    // false.
    vsync = SDL_GL_SetSwapInterval(wantsVsync ? 1 : 0) == 0 && wantsVsync;
    pacing.DisplayGave(vsync, RefreshRate());
    std::string error;
    frames = std::make_unique<FrameRenderer>();
    if (!frames->Init(kGlslVersion, std::nullopt, error)) {
        err << "velna-torvik: the renderer does not start: " << error << "\n";
        return false;
    }
    auto services = std::make_unique<DesktopApp>();
    // The plain pointer is taken before the move empties the unique_ptr; Loop reads QuitRequested
    // through it.
    app = services.get();
    engine.SetApp(std::move(services));
    return true;
}

void DesktopWindow::StartRecording(ScriptPlayer& script) {
    if (!recorder) {
        return;
    }
    // The header takes the real drawable size, not the one asked for, and is written before the
    // script or the input can record a command.
    const Vec2 size = DrawableSize();
    recorder->Header(
        ScriptRecorder::ReplayOptions(options, static_cast<int>(size.x), static_cast<int>(size.y)));
    script.RecordTo(recorder.get());
    input.RecordTo(recorder.get());
}

bool DesktopWindow::HasDisplay() {
    // Only the presence of a variable counts, so one set to an empty string passes too.
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

bool DesktopWindow::HasWindowDriver() {
    // Without a display SDL falls back to drivers that show nothing, unless someone asked for them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headless = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    return !headless || std::getenv("SDL_VIDEODRIVER");
}

int DesktopWindow::Loop(ScriptPlayer& script, std::ostream& out, std::ostream& err) {
    // Both clocks start here, which keeps the time spent opening the window out of the first
    // frame.
    lastFrame = nextFrame = RunStats::Clock::now();
    for (long frame = 0; running; ++frame) {
        stats.FrameStarted(RunStats::Clock::now());
        PollEvents();
        // Measured even when a fixed step or lost focus leaves it unused, so lastFrame keeps up
        // with the clock.
        const float realDt = NextFrameTime();
        // A live run without focus still draws and counts frames, but the script, the recorder and
        // the engine stand still.
        if (focused || options.FixedStep()) {
            ShareWindowShape();
            script.ApplyFrame(engine, frame);
            const float dt = options.FixedStep() ? script.FrameTime(kFixedFrame) : realDt;
            if (recorder) {
                recorder->EndFrame(dt);  // before the step, so a crash in it still replays
            }
            engine.Step(dt);
            BackgroundVerdicts::PlayBetweenFrames(engine, options.FixedStep());
            attract.Update(dt);
        }
        DrawFrame();
        // Frames count from 0, so a limit of 3 ends with frame 2; a limit of 0 or less means none.
        const bool last = options.frames > 0 && frame + 1 >= options.frames;
        // The picture is saved before the swap, after which the back buffer's contents are
        // undefined.
        if (last && !options.screenshot.empty()) {
            std::string error;
            const Vec2 size = DrawableSize();
            if (!Screenshot::Save(options.screenshot, static_cast<int>(size.x), static_cast<int>(size.y),
                                  error)) {
                err << "velna-torvik: --screenshot: " << error << "\n";
                return GameSetup::kExitUsage;  // 1 is kept for "no display"
            }
        }
        SDL_GL_SwapWindow(window);
        stats.FramePresented(RunStats::Clock::now(), ShownScreenName(), pacing.Cap(Time::targetFrameRate),
                             focusKept);
        focusKept = focused;  // a wait for the focus below belongs to the next frame
        running = running && !last && !app->QuitRequested();
        // With a null event SDL leaves what arrived in the queue for PollEvents. The wait ends on
        // an event or after 100 ms, so an idle unfocused window draws at most about ten frames a
        // second.
        if (!focused && !options.FixedStep()) {
            SDL_WaitEventTimeout(nullptr, kUnfocusedWaitMs);
        }
        Pace();
    }
    if (options.stats) {
        out << stats.Json(vsync) << "\n";
    }
    return 0;
}

float DesktopWindow::NextFrameTime() {
    const auto now = RunStats::Clock::now();
    const float real = std::chrono::duration<float>(now - lastFrame).count();
    lastFrame = now;
    // A stall of 2 s advances the game by 0.25 s only, and two equal clock readings still give a
    // step above zero.
    return std::clamp(real, kMinFrame, kMaxFrame);
}

// Quit, window and F11 events are settled here and the rest may go on to SdlInput. IsPlayerInput
// is tested before OnPlayerInput, so plugging in a controller reaches Handle without counting as
// the player's touch on a demo.
void DesktopWindow::PollEvents() {
    const Vec2 windowSize = WindowSize();
    const Vec2 drawable = DrawableSize();
    SdlInput::FollowTextEntry(engine.input);
    for (SDL_Event e; SDL_PollEvent(&e);) {
        if (e.type == SDL_QUIT) {
            running = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(e);
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat && !Recording()) {
            // A repeat, or F11 during a recording, is not a toggle and falls through to the last
            // branch as ordinary input.
            fullscreen = !fullscreen;
            SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        } else if (!options.FixedStep() && !(SdlInput::IsPlayerInput(e) && attract.OnPlayerInput())) {
            // A scripted run takes its input from the script only; what stops a demo goes no further.
            input.Handle(e, engine, windowSize, drawable);
        }
    }
}

void DesktopWindow::HandleWindowEvent(const SDL_Event& e) {
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused = false;
        // Focus lost and regained within one poll leaves focused true again, but this flag still
        // marks the frame until Loop has reported it.
        focusKept = false;
        SendFocus(SimCommand::Kind::FocusOut);
    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused = true;
        lastFrame = RunStats::Clock::now();  // the time away is no frame
        SendFocus(SimCommand::Kind::FocusIn);
    }
}

// A scripted run keeps to its script; a played one records the change, which its replay applies alike.
void DesktopWindow::SendFocus(SimCommand::Kind change) {
    if (options.FixedStep()) {
        return;
    }
    const SimCommand command = SimCommand::Of(change);
    ScriptPlayer::Apply(engine, command);
    if (recorder) {
        recorder->Record(command);
    }
}

void DesktopWindow::DrawFrame() {
    const Vec2 size = DrawableSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    // Without an active scene nothing is drawn, though Loop still swaps and counts the frame.
    if (const Scene* scene = engine.ActiveScene()) {
        if (!options.FixedStep()) {  // a scripted picture shows no stray hover from wherever the pointer is
            TrackPointer();
        }
        frames->Draw(*scene, w, h, std::bind_front(&AttractMode::DrawScene, &attract));
    }
}

void DesktopWindow::TrackPointer() {
    int x = 0;
    int y = 0;
    // The state is polled rather than taken from events, so the hover is current even in a frame
    // without mouse motion.
    const Uint32 buttons = SDL_GetMouseState(&x, &y);
    const bool down = (buttons & SDL_BUTTON_LMASK) != 0;
    frames->SetPointer(SdlInput::MouseToPixels(x, y, WindowSize(), DrawableSize()), down);
}

// Frames start on a schedule of the cap's own, so a late wake-up is not added to every frame after it;
// a frame that ran long starts the schedule afresh instead of hurrying the next ones.
void DesktopWindow::Pace() {
    const auto now = RunStats::Clock::now();
    // With a budget of 16 ms and a schedule at 100, the next start is 116. Waking at 117 still
    // puts the one after at 132, not 133; a frame that lasts until 140 moves the schedule to 140
    // and skips the sleep.
    nextFrame += std::chrono::duration_cast<RunStats::Clock::duration>(pacing.Budget(Time::targetFrameRate));
    if (nextFrame <= now) {
        nextFrame = now;
        return;
    }
    std::this_thread::sleep_until(nextFrame);
}

int DesktopWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    return SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
}

// A panel over a scene counts apart from the scene itself: `MainGame/PausePanel`.
std::string DesktopWindow::ShownScreenName() const {
    const Scene* scene = engine.ActiveScene();
    if (!scene) {
        return {};
    }
    // Each lookup may come back null, and any gap in the chain falls back to the scene's name
    // alone.
    const GameObject* panels = scene->Find("UiFocus");
    const UiFocus* focus = panels ? panels->GetComponent<UiFocus>() : nullptr;
    const UiFocus::Panel* open = focus ? focus->OpenPanel() : nullptr;
    const GameObject* root = open ? open->root.Get() : nullptr;
    return root ? scene->Name() + "/" + root->name : scene->Name();
}

// Drags scroll with the finger, the level grid fits the window, and a high-density screen counts its
// pixels per point as a phone's browser does.
void DesktopWindow::ShareWindowShape() {
    // Read again for each step, as a resize or another display can change both sizes. 1600 pixels
    // over 800 points give a ratio of 2, and a width of zero gives 1 instead of a division by
    // zero.
    const Vec2 drawable = DrawableSize();
    const Vec2 points = WindowSize();
    engine.input.SetPixelsPerUnit(UiLayout::Scale(drawable));
    engine.input.SetWindowSize(drawable);
    UiLayout::SetPixelRatio(points.x > 0 ? drawable.x / points.x : 1);
}

Vec2 DesktopWindow::WindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 DesktopWindow::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}
