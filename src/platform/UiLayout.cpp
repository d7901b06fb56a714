#include "platform/UiLayout.h"

#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/Toggle.h"

#include <algorithm>

float UiLayout::Scale(const Vec2& window) {
    // Narrower than 4:3 the width decides, so nothing anchored at the sides leaves the window.
    return std::min(window.y / kReferenceHeight, window.x / (kReferenceHeight * 4 / 3));
}

ScreenRect UiLayout::Place(const UiRect& rect, const Vec2& window) {
    const float s = Scale(window);
    const Vec2 size = rect.size * s;
    const Vec2 anchorPx{rect.anchor.x * window.x, rect.anchor.y * window.y};
    const Vec2 pivotPx{rect.pivot.x * size.x, rect.pivot.y * size.y};
    return {anchorPx + rect.offset * s - pivotPx, size};
}

Widget* UiLayout::PressableAt(const Scene& scene, const Vec2& point, const Vec2& window) {
    Widget* best = nullptr;
    for (const auto& object : scene.Objects()) {
        if (!object->IsActive() || object->IsBeingDestroyed()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            auto* widget = dynamic_cast<Widget*>(component.get());
            const bool pressable = dynamic_cast<Button*>(widget) || dynamic_cast<Toggle*>(widget);
            if (pressable && Place(widget->rect, window).Contains(point) && (!best || widget->layer >= best->layer)) {
                best = widget;
            }
        }
    }
    return best;
}
