#include "backend/gl/Screenshot.h"

#include "backend/gl/GlHeaders.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <vector>

bool Screenshot::Save(const std::string& path, int widthPx, int heightPx, std::string& error) {
    const size_t row = static_cast<size_t>(widthPx) * 4;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(heightPx));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;  // blending leaves coverage in alpha; the picture itself is opaque
    }
    // GL rows run bottom-up; PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), widthPx, heightPx, 4, pixels.data(), static_cast<int>(row))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
