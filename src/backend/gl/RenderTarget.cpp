/*
 * Draws a frame into a multisampled offscreen framebuffer or straight into the window's own, as
 * Init settles by setting `samples`; zero means the window. Begin builds the offscreen buffers at
 * first use or on a size change and binds them, and after the drawing Resolve copies the colour to
 * framebuffer 0. Init comes first, and the context must be current for all of it, including
 * destruction once buffers exist.
 */
#include "backend/gl/RenderTarget.h"

#include "backend/gl/GlHeaders.h"

RenderTarget::~RenderTarget() { Release(); }

bool RenderTarget::IsSoftware(const std::string& name) {
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"}) {
        if (name.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void RenderTarget::Init() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A null name turns multisampling off, the same as a software driver's.
    Init(name && !IsSoftware(name));
}

void RenderTarget::Init(bool multisample) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Exactly 4 or none: a driver offering 8 gives 4, one offering 2 gives 0.
    samples = multisample && maxSamples >= kSamples ? kSamples : 0;
    if (samples > 0) {
        colorFormat = WindowHasAlpha() ? GL_RGBA8 : GL_RGB8;
    }
}

// A multisampled resolve needs the window's colour format exactly: a page's canvas without alpha is RGB.
bool RenderTarget::WindowHasAlpha() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A failed query leaves this untouched, so it then counts as having alpha.
    GLint alphaBits = 8;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, kGlWindowColor,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    return alphaBits > 0;
}

void RenderTarget::Begin(int widthPx, int heightPx) {
    if (samples == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (!framebuffer || widthPx != width || heightPx != height) {
        Release();
        width = widthPx;
        height = heightPx;
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Zeroes `framebuffer`, so the bind below takes the window for this frame too.
            Release();
            samples = 0;  // draw straight into the window from now on
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void RenderTarget::Resolve() const {
    if (samples == 0) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles match because a multisampled blit cannot scale; depth stays behind.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Release() {
    if (framebuffer) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
        // Zeroed names make a second call do nothing and Begin build afresh.
        framebuffer = color = depth = 0;
    }
}
