#pragma once

#include <string>

// A linked GL shader program. Sources are written without a version line; the host's line
// ("#version 330 core" on the desktop, "#version 300 es" in a browser) is put in front, so one
// source serves every host.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // Compiles and links; on failure returns false and puts the driver's log in `error`.
    bool Build(const std::string& versionLine, const std::string& vertexSource,
               const std::string& fragmentSource, std::string& error);
    void Use() const;
    int Uniform(const char* name) const;

private:
    void Release();

    unsigned program = 0;
};
