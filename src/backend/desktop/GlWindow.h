#pragma once

#include <SDL.h>

// The game's kind of window: an OpenGL 3.3 core context, double-buffered over a 24-bit depth buffer,
// centred on the display. Shared with the empty-frame benchmark so its figure is the game's floor.
class GlWindow {
public:
    // A window and its current context, or false with both left null. SDL's video must be started.
    static bool Create(const char* title, int width, int height, Uint32 extraFlags, SDL_Window*& window,
                       SDL_GLContext& context);
};
