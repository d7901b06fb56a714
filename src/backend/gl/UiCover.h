#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Vec.h"

class Image;
class Widget;

// Finds an opaque plate that fills the window: nothing drawn before it shows, so neither the 3D scene
// nor the widgets under it need drawing, and it needs no blending.
class UiCover {
public:
    // The place in `widgets` (in drawing order) of the last one that covers the window, if any.
    static std::optional<size_t> Topmost(const std::vector<const Widget*>& widgets, const Vec2& window);
    // Whether every pixel of the window takes the image's colour at full opacity.
    static bool Covers(const Image& image, const Vec2& window);
};
