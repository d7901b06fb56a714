#pragma once

// The one place the renderer picks its GL binding: libepoxy on the desktop, the toolchain's
// GLES 3 headers in a browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// The window's colour buffer, as the framebuffer queries name it.
constexpr GLenum kGlWindowColor = GL_BACK;
#else
#include <epoxy/gl.h>
constexpr GLenum kGlWindowColor = GL_BACK_LEFT;
#endif
