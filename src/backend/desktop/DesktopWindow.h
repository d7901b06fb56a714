#pragma once

#include "app/AttractMode.h"
#include "app/FramePacing.h"
#include "app/RunStats.h"
#include "app/ScriptRecorder.h"
#include "backend/desktop/DesktopApp.h"
#include "backend/desktop/SdlInput.h"
#include "backend/gl/FrameRenderer.h"

#include <iosfwd>
#include <memory>
#include <string>

class Engine;
class ScriptPlayer;
struct PlayOptions;

// The SDL2 window with an OpenGL 3.3 core context: the main loop, input, pacing and screenshots.
class DesktopWindow {
public:
    // Opens the window on a started engine and runs until it closes or the frame count is reached.
    // Exit code 1 when there is no display, 2 when the --record file cannot be written.
    static int Run(Engine& engine, ScriptPlayer& script, const PlayOptions& options, std::ostream& out,
                   std::ostream& err);

    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

private:
    static constexpr float kFixedFrame = 1.0f / 60.0f;
    static constexpr float kMaxFrame = 0.25f;
    static constexpr float kMinFrame = 1e-6f;  // a frame always moves time on, as a script's dt must

    DesktopWindow(Engine& engine, const PlayOptions& options);
    bool Open(std::ostream& err);
    static bool HasDisplay();
    static bool HasWindowDriver();
    bool CreateWindow();
    // A recording plays in a window of one size, so every touch of it is in one pixel space.
    bool Recording() const { return recorder != nullptr; }
    void StartRecording(ScriptPlayer& script);
    int Loop(ScriptPlayer& script, std::ostream& out, std::ostream& err);
    void PollEvents();
    void HandleWindowEvent(const SDL_Event& event);
    float NextFrameTime();
    void DrawFrame();
    void SendFocus(SimCommand::Kind change);
    void TrackPointer();
    void Pace();
    int RefreshRate() const;  // 0 when the display does not say
    std::string ShownScreenName() const;
    void ShareWindowShape();
    Vec2 WindowSize() const;
    Vec2 DrawableSize() const;

    Engine& engine;
    const PlayOptions& options;
    FramePacing pacing;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<FrameRenderer> frames;  // its GL objects go before the context
    SdlInput input;
    AttractMode attract;
    const DesktopApp* app = nullptr;  // owned by the engine
    std::unique_ptr<ScriptRecorder> recorder;
    RunStats stats;
    RunStats::Clock::time_point lastFrame;
    RunStats::Clock::time_point nextFrame;  // the earliest the next frame may start
    bool vsync = false;                     // the swaps wait for the display
    bool running = true;
    bool focused = true;
    bool focusKept = true;  // since the frame before
    bool fullscreen = false;
};
