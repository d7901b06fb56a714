/*
 * Gathers the widgets from the components of a scene's objects, then sorts them by layer.
 */
#include "backend/gl/UiDrawList.h"

#include "platform/Scene.h"
#include "platform/Widget.h"

#include <algorithm>

std::vector<const Widget*> UiDrawList::Collect(const Scene& scene) {
    std::vector<const Widget*> widgets;
    for (const auto& object : scene.Objects()) {
        if (!object->IsActive() || object->IsBeingDestroyed()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            if (const auto* widget = dynamic_cast<const Widget*>(component.get())) {
                widgets.push_back(widget);
            }
        }
    }
    // Has to be stable: a plain sort could swap widgets of equal layer and change which one lies
    // on top.
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const Widget* a, const Widget* b) { return a->layer < b->layer; });
    return widgets;
}
