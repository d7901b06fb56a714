#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

// Placement in the 1280 x 720 reference canvas: `anchor` is a point of the screen in [0, 1]^2 (y up),
// `offset` and `size` are reference pixels, `pivot` is the point of the widget placed there.
struct UiRect {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 40};
};

// Base of every UI widget; a panel's visibility is its object's active flag.
class Widget : public Component {
public:
    UiRect rect;
    int layer = 0;         // drawing order among widgets, higher on top
    bool focused = false;  // the keyboard's or controller's choice; a button or toggle is drawn with a ring
};
