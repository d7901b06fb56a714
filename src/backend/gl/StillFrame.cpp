/*
 * Keeps a copy of a drawn picture in a framebuffer of its own and puts it back while the key it
 * was drawn from stays the same. Repeats compares the keys and drops the picture on a change, Show
 * copies it back if the bound framebuffer matches, and Keep fills it from the bound framebuffer.
 * The flag holds tells a valid picture from a mere allocation, and kept describes what is
 * allocated.
 */
#include "backend/gl/StillFrame.h"

#include "backend/gl/GlHeaders.h"

StillFrame::~StillFrame() {
    Release();
}

bool StillFrame::Repeats(std::vector<uint32_t>& key) {
    if (key == last) {
        key.clear();
        return true;
    }
    // Swapping hands the caller the old key's buffer, so neither vector has to allocate again once
    // both have grown large enough.
    last.swap(key);
    key.clear();
    holds = false;
    return false;
}

StillFrame::Target StillFrame::Bound(int widthPx, int heightPx) {
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    GLint alphaBits = 0;
    if (samples > 0) {  // a plain copy is drawn into any framebuffer; a multisampled one is blitted
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, drawn ? GL_COLOR_ATTACHMENT0 : kGlWindowColor,
                                              GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    }
    // Alpha stays false without multisampling, so plain targets that differ only there compare
    // equal and share one copy.
    return {widthPx, heightPx, samples, alphaBits > 0};
}

bool StillFrame::Show(int widthPx, int heightPx) const {
    if (!holds || !(Bound(widthPx, heightPx) == kept)) {
        return false;
    }
    if (kept.samples == 0) {
        quad.Copy(color, widthPx, heightPx);
        return true;
    }
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, widthPx, heightPx, 0, 0, widthPx, heightPx, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Reading goes to the framebuffer being drawn into, not back to whatever was bound for reading
    // before the call.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
    return true;
}

void StillFrame::Keep(int widthPx, int heightPx) {
    const Target target = Bound(widthPx, heightPx);
    if (target.samples > 0 && !copiesMultisampled) {
        return;
    }
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    if ((!framebuffer || !(target == kept)) && !Allocate(target)) {
        // Allocate changes the draw binding even when it fails, so the caller's is put back here.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, widthPx, heightPx, 0, 0, widthPx, heightPx, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    holds = true;
}

void StillFrame::Warm(int widthPx, int heightPx) {
    Keep(widthPx, heightPx);
    Show(widthPx, heightPx);
    // The allocation stays, so a later Keep for the same target reuses it.
    holds = false;
}

// Leaves the copy's framebuffer bound.
bool StillFrame::Allocate(const Target& target) {
    Release();
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    if (target.samples > 0) {
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        // A multisampled copy must match its source's format exactly.
        const GLenum format = target.alpha ? GL_RGBA8 : GL_RGB8;
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, target.samples, format, target.width, target.height);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    } else {
        color = TextureQuad::NewTexture(target.width, target.height);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    }
    kept = target;  // what Release frees
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        return false;
    }
    return true;
}

void StillFrame::Release() {
    // kept.samples tells which kind of object color names, so it must still describe the old copy
    // here; Allocate therefore calls this before storing its new target.
    if (framebuffer) {
        glDeleteFramebuffers(1, &framebuffer);
        if (kept.samples > 0) {
            glDeleteRenderbuffers(1, &color);
        } else {
            glDeleteTextures(1, &color);
        }
        framebuffer = color = 0;
    }
    kept = {};
    holds = false;
}
