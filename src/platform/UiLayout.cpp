#include "platform/UiLayout.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "platform/UiBox.h"

#include <algorithm>

float UiLayout::Scale(const Vec2& window) {
    // Narrower than 4:3 the width decides, so nothing anchored at the sides leaves the window.
    return std::min(window.y / kReferenceHeight, window.x / (kReferenceHeight * 4 / 3));
}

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
    return container ? Resolve(*container, window) : OnWindow(window);
}

UiPlacement UiLayout::Resolve(const Widget& widget, const Vec2& window) {
    const UiPlacement parent = ParentBox(widget.Object(), window);
    return Boxed(widget, Within(widget.rect, parent), parent);
}

UiPlacement UiLayout::BoxOf(const GameObject& object, const Vec2& window) {
    const Widget* box = object.GetComponent<Widget>();
    return box ? Resolve(*box, window) : ParentBox(object, window);
}

// A plain widget's children share its scale; a UiBox scales its contents and may shrink to fit.
UiPlacement UiLayout::Boxed(const Widget& widget, const UiPlacement& placed, const UiPlacement& parent) {
    const auto* box = dynamic_cast<const UiBox*>(&widget);
    if (!box) {
        return placed;
    }
    float factor = box->contentScale;
    if (box->shrinkToFit && placed.rect.size.x > 0 && placed.rect.size.y > 0) {
        factor *= std::min(
            {1.0f, parent.rect.size.x / placed.rect.size.x, parent.rect.size.y / placed.rect.size.y});
    }
    const Vec2 pivot = placed.rect.min +
                       Vec2{box->rect.pivot.x * placed.rect.size.x, box->rect.pivot.y * placed.rect.size.y};
    const Vec2 size = placed.rect.size * factor;
    return {{pivot - Vec2{box->rect.pivot.x * size.x, box->rect.pivot.y * size.y}, size},
            placed.scale * factor};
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
            if (pressable && (!best || widget->layer >= best->layer) &&
                Place(*widget, window).Contains(point)) {
                best = widget;
            }
        }
    }
    return best;
}
