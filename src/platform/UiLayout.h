#pragma once

#include "platform/Vec.h"
#include "platform/Widget.h"

class Scene;

// A rectangle in window pixels, y growing upward like touch positions.
struct ScreenRect {
    Vec2 min;
    Vec2 size;

    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// Places the 1280 x 720 reference canvas on a window: scaled to the window's height, so a wider or a
// 4:3 window keeps text and buttons the same size relative to the board; anchors spread with the width.
class UiLayout {
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

    // Reference pixels to window pixels.
    static float Scale(const Vec2& window);
    static ScreenRect Place(const UiRect& rect, const Vec2& window);
    // The topmost active button or toggle under the point, or null.
    static Widget* PressableAt(const Scene& scene, const Vec2& point, const Vec2& window);
};
