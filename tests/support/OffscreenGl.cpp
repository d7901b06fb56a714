/*
 * Sets up an EGL context without a window, reads back its pixels and tears it down. Open fills
 * display, context and surface in turn and returns at the first failure without undoing the
 * earlier steps, so Close belongs after a failed Open too. Read works on whatever context is
 * current on the calling thread, so it needs a successful Open on that thread.
 */
#include "support/OffscreenGl.h"

#include <cstdlib>

#include <epoxy/gl.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

void IgnoreDriverAllocations(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
    // LeakSanitizer counts these calls per thread, so each disable needs its own enable on the
    // same thread; an enable without one aborts the process.
    ignore ? __lsan_disable() : __lsan_enable();
#else
    static_cast<void>(ignore);
#endif
}

bool OffscreenGl::Open(int w, int h, bool es, std::string& why) {
#if defined(__SANITIZE_ADDRESS__)
    // The leak check at exit stops every thread: rasterise on this thread alone (set before the driver
    // loads), so it has no driver threads to stop.
    ::setenv("LP_NUM_THREADS", "0", 1);
#endif
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // The order matters: the display must be initialised before use, and the bound API decides
    // which kind of context eglCreateContext makes below.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) ||
        !eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        why = "no surfaceless EGL display";
        return false;
    }
    // Attribute lists are key and value pairs closed by EGL_NONE. The colour sizes are minimums,
    // so the chosen config may have more bits.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    // The profile mask exists for desktop GL only, so ES gets a list of its own.
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    const EGLint surfaceAttributes[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, so the count is tested as well. Without a match
    // the handles keep their empty values and the check below reports the failure.
    if (eglChooseConfig(display, configAttributes, &config, 1, &count) && count > 0) {
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttributes : desktopAttributes);
        surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    }
    if (context == EGL_NO_CONTEXT || surface == EGL_NO_SURFACE ||
        !eglMakeCurrent(display, surface, surface, context)) {
        why = es ? "no GL ES 3.0 context" : "no GL 3.3 core context";
        return false;
    }
    width = w;
    height = h;
    return true;
}

void OffscreenGl::Close() {
    // With no display there is nothing to release, which also makes a second Close do nothing.
    if (display == EGL_NO_DISPLAY) {
        return;
    }
    // A context that is still current is only marked for deletion, so it is released from the
    // thread first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface != EGL_NO_SURFACE) {
        eglDestroySurface(display, surface);
        surface = EGL_NO_SURFACE;
    }
    if (context != EGL_NO_CONTEXT) {
        eglDestroyContext(display, context);
        context = EGL_NO_CONTEXT;
    }
    eglTerminate(display);
    eglReleaseThread();
    display = EGL_NO_DISPLAY;
}

std::vector<unsigned char> OffscreenGl::Read() const {
    // Four bytes a pixel: a 1280 by 720 surface takes 3,686,400 bytes.
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4));
    // Framebuffer 0 is the offscreen surface. It stays bound afterwards, so a caller drawing
    // elsewhere must bind its own again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
