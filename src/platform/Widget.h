#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

// Placement in the box of the widget's container (the window for a top-level widget): `anchor` is a
// point of that box in [0, 1]^2 (y up), `offset` and `size` are reference pixels of the 1280 x 720
// canvas, `pivot` is the point of the widget placed there. `fill` adds that share of the container's
// box to the size, so a bar spans the window or a caption its button whatever their width.
struct UiRect {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 40};
    Vec2 fill{};
};

// Base of every UI widget; a panel's visibility is its object's active flag.
class Widget : public Component {
public:
    UiRect rect;
    int layer = 0;         // drawing order among widgets, higher on top
    bool focused = false;  // the keyboard's or controller's choice; a button or toggle is drawn with a ring
};
