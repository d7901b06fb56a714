#include "backend/gl/InterfaceLayer.h"

#include "backend/gl/GlHeaders.h"

namespace {
// One triangle over the whole window; every pixel reads its own texel.
const char* const kVertex = R"(
out vec2 vUv;
void main() {
    vUv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* const kFragment = R"(
uniform sampler2D uLayer;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = texture(uLayer, vUv);
}
)";
}  // namespace

InterfaceLayer::~InterfaceLayer() {
    Release();
    if (vao) {
        glDeleteVertexArrays(1, &vao);
    }
}

bool InterfaceLayer::Init(const std::string& versionLine, std::string& error) {
    if (!program.Build(versionLine, kVertex, kFragment, error)) {
        return false;
    }
    glGenVertexArrays(1, &vao);
    return true;
}

bool InterfaceLayer::Fill(int widthPx, int heightPx, size_t vertices, std::vector<uint32_t> key,
                          const std::array<int, 4>& area, const std::function<void()>& draw) {
    held = 0;
    if (!Allocate(widthPx, heightPx)) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, widthPx, heightPx);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    draw();  // premultiplied "over" on a clear layer leaves its coverage in alpha
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawnFrom = std::move(key);
    covered = area;
    held = vertices;
    return true;
}

void InterfaceLayer::Composite() const {
    Lay();
    ++composites;
}

void InterfaceLayer::Warm(int widthPx, int heightPx, const std::function<void()>& draw) {
    if (Fill(widthPx, heightPx, 0, {}, {0, 0, widthPx, heightPx}, draw)) {
        Lay();
    }
}

void InterfaceLayer::Lay() const {
    glViewport(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(covered[0], covered[1], covered[2], covered[3]);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    glUniform1i(program.Uniform("uLayer"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

bool InterfaceLayer::Allocate(int widthPx, int heightPx) {
    if (framebuffer && widthPx == width && heightPx == height) {
        return true;
    }
    Release();
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, widthPx, heightPx, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    width = widthPx;
    height = heightPx;
    return true;
}

void InterfaceLayer::Release() {
    if (framebuffer) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        framebuffer = texture = 0;
    }
    width = height = 0;
    held = 0;
}
