#pragma once

#include <vector>

class Scene;
class Widget;

// The widgets of a scene in drawing order: only those of active objects, lower layers first, and
// within a layer in the order they were made, so a child made after its panel lies on top of it.
class UiDrawList {
public:
    static std::vector<const Widget*> Collect(const Scene& scene);
};
