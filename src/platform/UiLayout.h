#pragma once

#include <vector>

#include "platform/Vec.h"
#include "platform/Widget.h"

class GameObject;
class Scene;
class UiBox;
class UiFlow;

// A rectangle in window pixels, y growing upward like touch positions.
struct ScreenRect {
    Vec2 min;
    Vec2 size;

    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// Where a widget lands in the window, and the window pixels one reference pixel of its contents takes.
struct UiPlacement {
    ScreenRect rect;
    float scale = 1;
};

// Places widgets on a window. The root box is the window, at `Scale`: the 1280 x 720 reference canvas
// scaled to the window's height, so a wider or a 4:3 window keeps text and buttons the same size
// relative to the board; anchors spread with the width. A widget's container is the nearest ancestor
// object (through the transform's parent) that has a widget; that object's first widget is its box.
class UiLayout {
public:
    // Where one of a flow's items stands: its line, and the span of that line it takes.
    struct FlowSlot {
        const GameObject* item;
        int line;
        float left;  // window pixels
        float width;
    };

    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

    // The smallest control, in reference pixels, and the CSS pixels a thumb needs it to take.
    static constexpr float kTouchTarget = 64;
    static constexpr float kTouchPixels = 44;
    // The smallest window side, in CSS pixels, on which a touch-sized box still reaches the touch scale.
    static constexpr float kSmallestPhoneSide = 360;

    // Reference pixels to window pixels at the root.
    static float Scale(const Vec2& window);
    // Reference pixels to window pixels at which the smallest control takes `kTouchPixels` CSS pixels,
    // less on a window smaller than the smallest phone so that the layout still fits.
    static float TouchScale(const Vec2& window);
    // Window pixels per CSS pixel, as the host reports it (a phone's browser has two or three).
    static void SetPixelRatio(float ratio);
    static float PixelRatio() { return pixelRatio; }
    // The window as the root box.
    static UiPlacement OnWindow(const Vec2& window) { return {{{0, 0}, window}, Scale(window)}; }
    // The rect placed in a container's box.
    static UiPlacement Within(const UiRect& rect, const UiPlacement& box);
    // The widget placed through its chain of containers.
    static UiPlacement Resolve(const Widget& widget, const Vec2& window);
    static ScreenRect Place(const Widget& widget, const Vec2& window) { return Resolve(widget, window).rect; }
    // The box children of this object are laid out in: its own first widget's, else its container's.
    static UiPlacement BoxOf(const GameObject& object, const Vec2& window);
    // The topmost active button, toggle or slider under the point, or null.
    static Widget* PressableAt(const Scene& scene, const Vec2& point, const Vec2& window);
    // A rect centred in its box, moved clear of a band of that box (its centre and height) that grows by
    // `by` reference pixels, or closes up over it below 0: what lies above moves up by half, what lies
    // below moves down by half and what spans the band grows by all of it.
    static UiRect MovedClear(const UiRect& at, float bandCentre, float bandHeight, float by);

private:
    static const Widget* ContainerOf(const GameObject& object);
    static UiPlacement ParentBox(const GameObject& object, const Vec2& window);
    static UiPlacement Boxed(const UiBox& box, const UiRect& rect, const UiPlacement& parent,
                             const Vec2& window);
    // The widget's rect, moved clear of the lines its container's stacking row takes beyond its first.
    static UiRect ClearOfRow(const Widget& widget, const UiPlacement& box, const Vec2& window);
    // The reference pixels the box's stacking row takes beyond its one line, in the box as placed.
    static float Stacked(const UiBox& box, const UiPlacement& placed, const Vec2& window);
    // The box no wider than its `maxWidth`, about its pivot.
    static UiPlacement Narrowed(const UiBox& box, UiPlacement placed);
    // A flow no wider than its `slimWidth` where its lines still fit its container's height.
    static UiPlacement Slimmed(const UiFlow& flow, const UiPlacement& placed, const UiPlacement& parent);
    static UiPlacement Flowed(const UiFlow& flow, const UiPlacement& placed);
    // The box of the flow's line (or of its slot on a packed line) that holds the item, or the flow's
    // whole box for a child that is no item.
    static UiPlacement LineOf(const UiFlow& flow, const UiPlacement& placed, const GameObject& item);
    // The flow's items in the order of its children, each with its line and slot.
    static std::vector<FlowSlot> Lines(const UiFlow& flow, const UiPlacement& placed);
    static std::vector<FlowSlot> Packed(std::vector<FlowSlot> items, const UiFlow& flow,
                                        const UiPlacement& placed);

    static inline float pixelRatio = 1;
};
