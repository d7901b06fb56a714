#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "app/AttractMode.h"
#include "backend/gl/FrameRenderer.h"
#include "backend/web/WebAnnouncer.h"
#include "backend/web/WebInput.h"

class Engine;
class SimRunner;

// The page's canvas with a WebGL 2 context and the main loop. Play runs on the browser's animation
// frames with the real elapsed time: every one of them on a board, fewer on a screen that caps its
// rate. The test mode steps a SimRunner from a timer with its fixed frame time, so a headless
// browser's virtual time drives it, and leaves the last snapshot on the page.
class WebHost {
public:
    static constexpr const char* kCanvas = "#canvas";
    static constexpr const char* kStage = "#stage";

    // Null, after saying why on the page, when the canvas gives no WebGL 2 context.
    static std::unique_ptr<WebHost> Play(std::unique_ptr<Engine> engine);
    static std::unique_ptr<WebHost> Test(std::unique_ptr<SimRunner> runner);

    // Use Play or Test; the engine must outlive the host.
    explicit WebHost(Engine& engine);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Browsers let a page sound only after the player's first press or key.
    void StartSound();
    // Ends a test run: its output in <pre id="snapshot">, the page's title for whoever waits on it.
    static void FinishTest(const std::string& title, const std::string& text);
    // The game in play as `sim` would print it (no events), for the page's own checks of its input.
    std::string PlaySnapshot() const;
    // The buttons and switches on screen with their boxes in CSS pixels, as JSON, for the page's
    // measure of what a finger can hit.
    std::string ButtonBoxes() const;

private:
    static constexpr float kMaxFrame = 0.25f;
    static constexpr double kTestFrameMs = 1000.0 / 60.0;

    bool Open();
    static bool Multisample();
    static EM_BOOL AnimationFrame(double nowMs, void* self);
    static void TestFrame(void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    // True when the canvas took a new size.
    bool FitCanvas();
    void DrawFrame(bool showPointer);

    Engine& engine;
    std::unique_ptr<Engine> ownedEngine;
    std::unique_ptr<SimRunner> runner;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<FrameRenderer> frames;  // its GL objects go before the context
    WebInput input;
    WebAnnouncer announcer;
    AttractMode attract{engine};  // after `engine`, which it plays beside
    int width = 0;
    int height = 0;
    double lastFrameMs = -1;
    long framesPlayed = 0;
    bool hidden = false;
    bool drawnOnce = false;
    bool soundStarted = false;
};
