// The floor under every frame of the game: a window like the game's that only clears and swaps.
//   velna_empty_frame [--frames N] [--size WxH]
// prints {"frames", "fps", "fps1Low", "workMs", ...} as one JSON line, without vsync.

#include <cstdio>
#include <iostream>
#include <string>

#include "app/RunStats.h"
#include "backend/desktop/GlWindow.h"
#include "backend/gl/GlHeaders.h"

namespace {
struct Options {
    long frames = 1200;
    int width = 1280;
    int height = 720;
};

bool Parse(int argc, char** argv, Options& o) {
    // Flags come in pairs, so with argc 5 the flags are at 1 and 3. The bound keeps argv[i + 1]
    // inside the arguments and leaves a lone last flag to the check at the end.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const bool read = flag == "--frames" ? std::sscanf(argv[i + 1], "%ld", &o.frames) == 1
                          : flag == "--size"  ? std::sscanf(argv[i + 1], "%dx%d", &o.width, &o.height) == 2
                                              : false;
        if (!read) {
            return false;
        }
    }
    // The program name counts in argc, so whole pairs make it odd: "--frames" alone gives argc 2
    // and is refused here.
    return argc % 2 == 1 && o.frames > 1 && o.width > 0 && o.height > 0;
}

void Run(SDL_Window* window, const Options& o, RunStats& stats) {
    for (long frame = 0; frame < o.frames; ++frame) {
        stats.FrameStarted(RunStats::Clock::now());
        // Empties the event queue each frame and drops what it held; the run ends by its frame
        // count alone.
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        int w = 0;
        int h = 0;
        // Asked every frame and in pixels: the window is resizable, and on a high-density display
        // its drawable can be larger than its window size.
        SDL_GL_GetDrawableSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.5f, 0.6f, 0.7f, 1);
        glClearDepthf(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        stats.FramePresented(RunStats::Clock::now(), "EmptyFrame", 0, true);
    }
}
}  // namespace

int main(int argc, char** argv) {
    const RunStats::Clock::time_point start = RunStats::Clock::now();
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr << "usage: velna_empty_frame [--frames N] [--size WxH]\n";
        // Bad arguments exit with 2, a failure of SDL or the window with 1.
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "velna_empty_frame: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    if (!GlWindow::Create("Empty frame", options.width, options.height, SDL_WINDOW_RESIZABLE, window,
                          context)) {
        std::cerr << "velna_empty_frame: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    // Asks for swaps that do not wait for the display's refresh, which would otherwise cap the
    // frame rate.
    SDL_GL_SetSwapInterval(0);
    // The start time was read at the top of main, before SDL and the window were set up.
    RunStats stats(start);
    Run(window, options, stats);
    std::cout << stats.Json(false) << "\n";
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
