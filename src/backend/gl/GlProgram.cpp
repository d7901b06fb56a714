/*
 * Compiles a vertex and a fragment shader from source, links them and holds the resulting program,
 * which the object owns and deletes. A build works on local names and replaces the held program
 * only after a successful link, so a failed rebuild leaves the earlier one usable. It needs a
 * current GL context, and Build has to succeed before Use and Uniform have a program to work on.
 */
#include "backend/gl/GlProgram.h"

#include "backend/gl/GlHeaders.h"

#include <utility>
#include <vector>

namespace {
// Both hosts' shading languages need a default float precision in fragment shaders on ES.
const char* kPrelude = "precision highp float;\n";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in the length and reports 0 when there is no log; the one
    // zeroed byte kept then still reads as an empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum type, const std::string& versionLine, const std::string& source, std::string& error) {
    // GLSL wants the version directive ahead of any other statement, so the precision line can
    // only come second.
    const std::string text = versionLine + "\n" + kPrelude + source;
    const char* data = text.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &data, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() { Release(); }

GlProgram::GlProgram(GlProgram&& other) noexcept : program(std::exchange(other.program, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        Release();
        program = std::exchange(other.program, 0);
    }
    return *this;
}

bool GlProgram::Build(const std::string& versionLine, const std::string& vertexSource,
                      const std::string& fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, versionLine, vertexSource, error);
    if (!vs) {
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, versionLine, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vs);
    glAttachShader(linked, fs);
    glLinkProgram(linked);
    // A shader still attached is only marked for deletion, and goes when the program does; this
    // covers the failed link below as well.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(linked, true);
        glDeleteProgram(linked);
        return false;
    }
    Release();
    program = linked;
    return true;
}

void GlProgram::Use() const { glUseProgram(program); }

// Gives -1 for a name that is not an active uniform, such as one the driver optimised out; the
// glUniform calls ignore that location.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program, name); }

void GlProgram::Release() {
    if (program) {
        glDeleteProgram(program);
        program = 0;
    }
}
