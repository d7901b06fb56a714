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
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, drawn ? GL_COLOR_ATTACHMENT0 : kGlWindowColor,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    return {widthPx, heightPx, samples, alphaBits > 0};
}

bool StillFrame::Show(int widthPx, int heightPx) const {
    if (!holds || !(Bound(widthPx, heightPx) == kept)) {
        return false;
    }
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, widthPx, heightPx, 0, 0, widthPx, heightPx, GL_COLOR_BUFFER_BIT, GL_NEAREST);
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
    if (!framebuffer || !(target == kept)) {
        Release();
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        // A multisampled copy must match its source's format exactly; a plain one may be any.
        const GLenum format = target.samples > 0 && !target.alpha ? GL_RGB8 : GL_RGBA8;
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, target.samples, format, widthPx, heightPx);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
        if (!complete) {
            Release();
            return;
        }
        kept = target;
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
    holds = false;
}

void StillFrame::Release() {
    if (framebuffer) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &color);
        framebuffer = color = 0;
    }
    kept = {};
    holds = false;
}
