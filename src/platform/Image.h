#pragma once

#include "platform/Color.h"
#include "platform/Widget.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A small picture made in code, rows from the bottom, four bytes per pixel (RGBA). The renderer
// uploads each buffer once and keeps it while someone holds it, so a buffer must not change after
// it is put on an image: make a new one instead.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    PixelBuffer(int w, int h)
        : width(std::max(w, 0)), height(std::max(h, 0)),
          rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {}
    void Set(int x, int y, const Color& c) {
        uint8_t* p = &rgba[Index(x, y)];
        for (const float channel : {c.r, c.g, c.b, c.a}) {
            *p++ = static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f);
        }
    }
    Color At(int x, int y) const {
        const uint8_t* p = &rgba[Index(x, y)];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

private:
    size_t Index(int x, int y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
};

class Image : public Widget {
public:
    bool enabled = true;
    Color color{1, 1, 1, 1};
    float fillAmount = 1;  // horizontal fill from the left, 0..1
    std::string sprite;   // a named picture the renderer draws in code
    std::shared_ptr<const PixelBuffer> pixels;  // when set, drawn over the whole rect in place of the sprite
};
