/*
 * Turns the anchored rects of widgets into boxes in window pixels, and finds the control under a
 * point. Resolve first gets the container's box from ParentBox, which resolves that container in
 * the same way until the chain ends at the window, then places the widget's own rect in it,
 * through Boxed if it is a UiBox. For a flow, Lines breaks the items into lines; Flowed counts
 * those lines for the height and LineOf looks up one item's place among them. Results are not
 * cached, so a changed rect or window shows at the next call. The pixel ratio is shared static
 * state that feeds the touch scale.
 */
#include "platform/UiLayout.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "platform/UiBox.h"
#include "platform/UiFlow.h"

// The smaller ratio wins: a 1600 x 900 window gives min(1.25, 1.67) = 1.25, a 600 x 900 one gives
// min(1.25, 0.625) = 0.625.
float UiLayout::Scale(const Vec2& window) {
    // Narrower than 4:3 the width decides, so nothing anchored at the sides leaves the window.
    return std::min(window.y / kReferenceHeight, window.x / (kReferenceHeight * 4 / 3));
}

// At ratio 2 a 720 x 1400 window has a smaller side of 360 CSS pixels, so the scale is 44 / 64 * 2
// = 1.375 and a 64-pixel control takes 88 window pixels, which is 44 CSS pixels.
float UiLayout::TouchScale(const Vec2& window) {
    const float smallerSide = std::min(window.x, window.y) / pixelRatio;
    return kTouchPixels / kTouchTarget * pixelRatio * std::min(1.0f, smallerSide / kSmallestPhoneSide);
}

void UiLayout::SetPixelRatio(float ratio) {
    // TouchScale divides by the ratio, so zero, a negative number or NaN becomes 1.
    pixelRatio = ratio > 0 ? ratio : 1;
}

// The rect's pivot point lands on the box's anchor point, shifted by the offset. In a box 1000
// wide from 0 at scale 2, a rect of size 100, fill 0.5, offset 10 and centred anchor and pivot is
// 200 + 500 = 700 wide and starts at 500 + 20 - 350 = 170.
UiPlacement UiLayout::Within(const UiRect& rect, const UiPlacement& box) {
    const float s = box.scale;
    const Vec2 size{rect.size.x * s + rect.fill.x * box.rect.size.x,
                    rect.size.y * s + rect.fill.y * box.rect.size.y};
    const Vec2 anchorPx{box.rect.min.x + rect.anchor.x * box.rect.size.x,
                        box.rect.min.y + rect.anchor.y * box.rect.size.y};
    const Vec2 pivotPx{rect.pivot.x * size.x, rect.pivot.y * size.y};
    return {{anchorPx + rect.offset * s - pivotPx, size}, s};
}

const Widget* UiLayout::ContainerOf(const GameObject& object) {
    for (const GameObject* o = object.transform.parent.Get(); o; o = o->transform.parent.Get()) {
        if (const Widget* box = o->GetComponent<Widget>()) {
            return box;
        }
    }
    return nullptr;
}

UiPlacement UiLayout::ParentBox(const GameObject& object, const Vec2& window) {
    const Widget* container = ContainerOf(object);
    if (!container) {
        return OnWindow(window);
    }
    const UiPlacement box = Resolve(*container, window);
    const auto* flow = dynamic_cast<const UiFlow*>(container);
    // Just direct children of the flow's object get a line. A widget under a widgetless group
    // inside the flow is laid out in the flow's whole box.
    return flow && object.transform.parent.Get() == &flow->Object() ? LineOf(*flow, box, object) : box;
}

UiPlacement UiLayout::Resolve(const Widget& widget, const Vec2& window) {
    const UiPlacement parent = ParentBox(widget.Object(), window);
    const UiRect rect = ClearOfRow(widget, parent, window);
    const auto* box = dynamic_cast<const UiBox*>(&widget);
    return box ? Boxed(*box, rect, parent, window) : Within(rect, parent);
}

// Looks at the direct parent's first widget, not the nearest container, so widgets inside a
// widgetless group keep their own rect. The row itself is not moved, as its own growth is what the
// others make way for.
UiRect UiLayout::ClearOfRow(const Widget& widget, const UiPlacement& box, const Vec2& window) {
    const GameObject* holder = widget.Object().transform.parent.Get();
    const auto* container = holder ? dynamic_cast<const UiBox*>(holder->GetComponent<Widget>()) : nullptr;
    const GameObject* row = container ? container->stackingRow.Get() : nullptr;
    const Widget* rowFace = row && row != &widget.Object() ? row->GetComponent<Widget>() : nullptr;
    if (!rowFace) {
        return widget.rect;
    }
    const float extra = Stacked(*container, box, window);
    return extra > 0 ? MovedClear(widget.rect, rowFace->rect.offset.y, rowFace->rect.size.y, extra)
                     : widget.rect;
}

float UiLayout::Stacked(const UiBox& box, const UiPlacement& placed, const Vec2& window) {
    const GameObject* row = box.stackingRow.Get();
    const auto* flow =
        row && row->IsActiveSelf() ? dynamic_cast<const UiFlow*>(row->GetComponent<Widget>()) : nullptr;
    // The scale is divided by below, so a box shrunk to nothing counts as not stacked. An inactive
    // row takes no extra room either.
    if (!flow || placed.scale <= 0) {
        return 0;
    }
    // Lays the row out in the box as placed, then converts its height back to reference pixels: a
    // row 100 high that stacks into three lines of 100 gives 300 - 100 = 200.
    const UiPlacement laid = Boxed(*flow, flow->rect, placed, window);
    return std::max(0.0f, laid.rect.size.y / placed.scale - flow->rect.size.y);
}

// With a band at 0, 100 high, growing by 200, a rect at offset 150 moves to 250, and one 400 high
// centred on the band becomes 600 high. The spanning test comes first because such a rect's centre
// may lie on either side.
UiRect UiLayout::MovedClear(const UiRect& at, float bandCentre, float bandHeight, float by) {
    UiRect rect = at;
    const float top = rect.offset.y + rect.size.y / 2;
    const float bottom = rect.offset.y - rect.size.y / 2;
    if (top >= bandCentre + bandHeight / 2 && bottom <= bandCentre - bandHeight / 2) {
        rect.size.y += by;  // spans the band
    } else if (rect.offset.y > bandCentre) {
        rect.offset.y += by / 2;
    } else {
        rect.offset.y -= by / 2;
    }
    return rect;
}

UiPlacement UiLayout::BoxOf(const GameObject& object, const Vec2& window) {
    const Widget* box = object.GetComponent<Widget>();
    return box ? Resolve(*box, window) : ParentBox(object, window);
}

namespace {
// The rect resized to `size` about its point `pivot` (in [0, 1]^2).
ScreenRect AboutPivot(const ScreenRect& r, const Vec2& pivot, const Vec2& size) {
    const Vec2 at = r.min + Vec2{pivot.x * r.size.x, pivot.y * r.size.y};
    return {at - Vec2{pivot.x * size.x, pivot.y * size.y}, size};
}
}  // namespace

// A plain widget's children share its scale; a UiBox scales its contents and may shrink to fit.
UiPlacement UiLayout::Boxed(const UiBox& box, const UiRect& rect, const UiPlacement& parent,
                            const Vec2& window) {
    // Only the scale is changed here, before Within. The parent's rect stays as it is, so the
    // share of the container that the box fills does not grow with it.
    UiPlacement grown = parent;
    if (box.touchSized) {
        grown.scale = std::max(parent.scale, TouchScale(window));
    }
    grown.scale *= box.grow;
    // Width is settled before the flow is measured, since line breaks depend on it.
    UiPlacement placed = Narrowed(box, Within(rect, grown));
    if (const auto* flow = dynamic_cast<const UiFlow*>(&box)) {
        placed = Flowed(*flow, Slimmed(*flow, placed, parent));
    }
    // The row is measured before the box gets taller, and its reference pixels are turned back
    // into window pixels.
    const float stacked = Stacked(box, placed, window) * placed.scale;
    placed.rect = AboutPivot(placed.rect, rect.pivot, placed.rect.size + Vec2{0, stacked});
    // The factor scales both the box and the scale handed to its contents. An 800 x 600 box in a
    // 400 x 400 container gets min(1, 0.5, 0.67) = 0.5 and ends up 400 x 300. contentScale
    // multiplies that fit; pictureScale takes no part in layout.
    float factor = box.contentScale;
    if (box.shrinkToFit && placed.rect.size.x > 0 && placed.rect.size.y > 0) {
        factor *= std::min(
            {1.0f, parent.rect.size.x / placed.rect.size.x, parent.rect.size.y / placed.rect.size.y});
    }
    return {AboutPivot(placed.rect, rect.pivot, placed.rect.size * factor), placed.scale * factor};
}

UiPlacement UiLayout::Narrowed(const UiBox& box, UiPlacement placed) {
    if (const float widest = box.maxWidth * placed.scale; widest > 0 && placed.rect.size.x > widest) {
        // The pivot keeps its place: cutting 900 to 600 about a pivot of 0.5 moves the left edge
        // right by 150.
        placed.rect.min.x += box.rect.pivot.x * (placed.rect.size.x - widest);
        placed.rect.size.x = widest;
    }
    return placed;
}

UiPlacement UiLayout::Slimmed(const UiFlow& flow, const UiPlacement& placed, const UiPlacement& parent) {
    const float slim = flow.slimWidth * placed.scale;
    if (slim <= 0 || placed.rect.size.x <= slim) {
        return placed;
    }
    UiPlacement narrow = placed;
    narrow.rect.min.x += flow.rect.pivot.x * (placed.rect.size.x - slim);
    narrow.rect.size.x = slim;
    // A trial run that is used for its height alone; the caller runs Flowed on the box returned.
    // At scale 1 in a container 720 high, six lines of 100 stay slim, while eight need 800 and get
    // the full width.
    return Flowed(flow, narrow).rect.size.y <= parent.rect.size.y ? narrow : placed;
}

// As high as its lines, about its pivot.
UiPlacement UiLayout::Flowed(const UiFlow& flow, const UiPlacement& placed) {
    // A flow without items still keeps the height of one line.
    int lines = 1;
    for (const FlowSlot& slot : Lines(flow, placed)) {
        lines = std::max(lines, slot.line + 1);
    }
    // The height comes from the lines and replaces the rect's own. Lines reads the width but not
    // the height, so it can run before the height is known.
    const float height = flow.lineHeight * placed.scale * static_cast<float>(lines);
    const float pivotY = placed.rect.min.y + flow.rect.pivot.y * placed.rect.size.y;
    return {{{placed.rect.min.x, pivotY - flow.rect.pivot.y * height}, {placed.rect.size.x, height}},
            placed.scale};
}

namespace {
// The flow's line `line`, counted down from the top of its box.
UiPlacement Line(const UiFlow& flow, const UiPlacement& placed, int line) {
    const float height = flow.lineHeight * placed.scale;
    const float top = placed.rect.min.y + placed.rect.size.y;
    return {{{placed.rect.min.x, top - height * static_cast<float>(line + 1)}, {placed.rect.size.x, height}},
            placed.scale};
}
// The box in which the item's own rect lands on its packed slot: the slot itself, grown back by the share
// of the box the item fills.
ScreenRect SlotBox(const UiRect& rect, const UiPlacement& line, const UiLayout::FlowSlot& slot) {
    // Solves Within backwards for x. An item of size 0 and fill 0.5 with a 300-wide slot needs a
    // box 600 wide; with centred anchor and pivot that box starts 150 left of the slot.
    const float own = rect.size.x * line.scale;
    const float width = rect.fill.x > 0 ? (slot.width - own) / rect.fill.x : slot.width;
    const float left =
        slot.left - rect.anchor.x * width - rect.offset.x * line.scale + rect.pivot.x * slot.width;
    return {{left, line.rect.min.y}, {width, line.rect.size.y}};
}
}  // namespace

UiPlacement UiLayout::LineOf(const UiFlow& flow, const UiPlacement& placed, const GameObject& item) {
    for (const FlowSlot& slot : Lines(flow, placed)) {
        if (slot.item == &item) {
            UiPlacement line = Line(flow, placed, slot.line);
            if (const Widget* face = item.GetComponent<Widget>(); flow.packed && face) {
                line.rect = SlotBox(face->rect, line, slot);
            }
            return line;
        }
    }
    return placed;  // not one of its items: laid out in the whole box, like a face spanning its lines
}

// Every line is as wide as the flow; an item starts the next line where it would crowd one on its own.
std::vector<UiLayout::FlowSlot> UiLayout::Lines(const UiFlow& flow, const UiPlacement& placed) {
    std::vector<FlowSlot> slots;
    std::vector<std::pair<float, float>> taken;  // the spans on the current line
    int line = 0;
    const float gap = flow.gap * placed.scale;
    // Items are measured on the first line whatever line they end on, as only their horizontal
    // spans are compared.
    const ScreenRect first = Line(flow, placed, 0).rect;
    for (const ObjectRef& child : flow.Object().transform.children) {
        const GameObject* item = child.Get();
        const Widget* face = item && item->IsActiveSelf() ? item->GetComponent<Widget>() : nullptr;
        const auto* box = dynamic_cast<const UiBox*>(face);
        if (!box) {
            continue;
        }
        const ScreenRect r = Narrowed(*box, Within(box->rect, {first, placed.scale})).rect;
        const std::pair<float, float> span{r.min.x, r.min.x + r.size.x};
        // With a gap of 8, a span from 105 crowds one ending at 100, while a span from 108 does
        // not. The whole line is checked because anchors, not child order, decide where items
        // stand.
        const bool crowded = std::any_of(taken.begin(), taken.end(), [&](const auto& other) {
            return span.first < other.second + gap && other.first < span.second + gap;
        });
        if (crowded) {
            ++line;
            taken.clear();
        }
        taken.push_back(span);
        // An unpacked item gets the full line and finds its place by its anchor. For a packed one
        // only the width counts, as Packed sets its line and left edge anew.
        slots.push_back({item, line, first.min.x, flow.packed ? r.size.x : first.size.x});
    }
    return flow.packed ? Packed(std::move(slots), flow, placed) : slots;
}

// Side by side from the left, a line full starting the next, each line centred in the flow.
std::vector<UiLayout::FlowSlot> UiLayout::Packed(std::vector<FlowSlot> items, const UiFlow& flow,
                                                 const UiPlacement& placed) {
    const float gap = flow.gap * placed.scale;
    const float left = placed.rect.min.x;
    const float right = left + placed.rect.size.x;
    size_t lineStart = 0;
    auto centre = [&](size_t end) {
        if (end > lineStart) {
            // Measured to the last item's right edge, so the trailing gap is left out: two items
            // of 200 with a gap of 20 use 420 of 500 and shift by 40.
            const float used = items[end - 1].left + items[end - 1].width - left;
            for (size_t i = lineStart; i < end; ++i) {
                items[i].left += (right - left - used) / 2;
            }
        }
        lineStart = end;
    };
    int line = 0;
    float x = left;
    for (size_t i = 0; i < items.size(); ++i) {
        // The first item on a line is accepted even if wider than the flow, so no line is left
        // empty. The 0.01 keeps float rounding from breaking a line that fits exactly.
        if (i > lineStart && x + items[i].width > right + 0.01f) {
            // The finished line must be centred before x restarts, and the last one is centred
            // after the loop.
            centre(i);
            ++line;
            x = left;
        }
        items[i].line = line;
        items[i].left = x;
        x += items[i].width + gap;
    }
    centre(items.size());
    return items;
}

Widget* UiLayout::PressableAt(const Scene& scene, const Vec2& point, const Vec2& window) {
    Widget* best = nullptr;
    for (const auto& object : scene.Objects()) {
        if (!object->IsActive() || object->IsBeingDestroyed()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            auto* widget = dynamic_cast<Widget*>(component.get());
            const bool pressable = dynamic_cast<Button*>(widget) || dynamic_cast<Toggle*>(widget) ||
                                   dynamic_cast<Slider*>(widget);
            // On equal layers the later widget in scene and component order wins. The cheap tests
            // come before Place, which resolves the whole container chain.
            if (pressable && (!best || widget->layer >= best->layer) &&
                Place(*widget, window).Contains(point)) {
                best = widget;
            }
        }
    }
    return best;
}
