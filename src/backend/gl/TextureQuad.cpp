/*
 * Draws a texture over the whole bound framebuffer with six vertices that the vertex shader makes
 * itself. Init has to succeed before anything is drawn, as it builds the program and the vertex
 * array. Copy, LayOver and LayScaled set the blending they need and hand over to Draw, which sets
 * the viewport, program and uniforms; NewTexture stands apart and makes a texture fit for them.
 */
#include "backend/gl/TextureQuad.h"

#include "backend/gl/GlHeaders.h"

namespace {
// Two triangles over the whole window, where every pixel reads its own texel, or scaled by uScale.x
// about the point uScale.yz.
const char* const kVertex = R"(
const vec2 kCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
uniform vec3 uScale;
out vec2 vUv;
void main() {
    vUv = kCorners[gl_VertexID];
    gl_Position = vec4((vUv * 2.0 - 1.0 - uScale.yz) * uScale.x + uScale.yz, 0.0, 1.0);
}
)";
const char* const kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv);
}
)";
}  // namespace

TextureQuad::~TextureQuad() {
    if (vao) {
        glDeleteVertexArrays(1, &vao);
    }
}

bool TextureQuad::Init(const std::string& versionLine, std::string& error) {
    if (!program.Build(versionLine, kVertex, kFragment, error)) {
        return false;
    }
    // No attributes are set on it, since the corners come from gl_VertexID, but a core profile
    // draws nothing without a vertex array bound.
    glGenVertexArrays(1, &vao);
    return true;
}

unsigned TextureQuad::NewTexture(int widthPx, int heightPx) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Null pixels only reserve the storage; the contents are undefined until something is drawn
    // into it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, widthPx, heightPx, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void TextureQuad::Copy(unsigned texture, int widthPx, int heightPx) const {
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    Draw(texture, widthPx, heightPx);
}

void TextureQuad::LayOver(unsigned texture, int widthPx, int heightPx) const {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Draw(texture, widthPx, heightPx);
}

void TextureQuad::LayScaled(unsigned texture, int widthPx, int heightPx, float scale, const Vec2& centre) const {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Filters belong to the texture, so they are put back to nearest below, or a later Copy would
    // sample it smoothly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Draw(texture, widthPx, heightPx, scale, centre);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void TextureQuad::Draw(unsigned texture, int widthPx, int heightPx, float scale, const Vec2& centre) const {
    glViewport(0, 0, widthPx, heightPx);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    program.Use();
    glUniform1i(program.Uniform("uTexture"), 0);
    // From window pixels to clip space: in a window 800 wide, an x of 600 becomes 0.5. With the
    // default scale of 1 the shader's centre terms cancel out, whatever the centre.
    glUniform3f(program.Uniform("uScale"), scale, centre.x / static_cast<float>(widthPx) * 2 - 1,
                centre.y / static_cast<float>(heightPx) * 2 - 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}
