#pragma once

#include <epoxy/egl.h>

#include <string>
#include <vector>

// The GL driver keeps a few allocations until the process ends; they are not ours to free, so the
// leak checker looks away while a context is open.
void IgnoreDriverAllocations(bool ignore);

// A GL 3.3 core or GL ES 3.0 context without a window (Mesa's surfaceless platform), drawing into an
// offscreen surface that stands for the window's framebuffer.
class OffscreenGl {
public:
    bool Open(int w, int h, bool es, std::string& why);
    void Close();
    // Pixels of the window's framebuffer from the bottom row up, as GL numbers them.
    std::vector<unsigned char> Read() const;

    int width = 0;
    int height = 0;

private:
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

// One context for a whole suite, at the window size the suite draws: opened before its first test;
// each test skips with the reason where the machine has none.
template <class Base>
class OffscreenGlSuite : public Base {
public:
    static constexpr int kWindowWidth = 1280;
    static constexpr int kWindowHeight = 720;

protected:
    static void SetUpTestSuite() {
        IgnoreDriverAllocations(true);
        if (!gl.Open(kWindowWidth, kWindowHeight, false, skipReason)) {
            gl.Close();
        }
    }
    static void TearDownTestSuite() {
        gl.Close();
        IgnoreDriverAllocations(false);
    }

    static inline OffscreenGl gl;
    static inline std::string skipReason;
};
