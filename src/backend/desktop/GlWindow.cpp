/*
 * Creates the window first and its context second, and destroys the window again if the context
 * fails, so callers never hold half a pair.
 */
#include "backend/desktop/GlWindow.h"

bool GlWindow::Create(const char* title, int width, int height, Uint32 extraFlags, SDL_Window*& window,
                      SDL_GLContext& context) {
    // SDL applies these attributes while creating the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | extraFlags;
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (window && !context) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    return context != nullptr;
}
