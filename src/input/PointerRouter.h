#pragma once

#include "platform/ObjectRef.h"
#include "platform/Vec.h"

#include <cstdint>
#include <map>

class Engine;

// Presses from a mouse or fingers, for every host. A press on a button or toggle is held: released
// over the same widget it clicks it, and if it travels first it becomes a drag from where it went down
// (a finger scrolling the level grid). Any other press is a touch. Positions are drawable pixels, y up.
class PointerRouter {
public:
    static constexpr int kMouseTouch = 0;

    void Press(Engine& engine, int id, const Vec2& at, const Vec2& drawable);
    void Move(Engine& engine, int id, const Vec2& at);
    void Release(Engine& engine, int id, const Vec2& at, const Vec2& drawable);

    // The touch id of a device's finger: kept while it is down, else the lowest one no finger holds.
    int FingerId(int64_t finger);
    void ForgetFinger(int64_t finger) { fingers.erase(finger); }

private:
    struct WidgetPress {
        ObjectRef widget;
        Vec2 at;
    };
    std::map<int, WidgetPress> pressedWidgets;  // by touch id
    std::map<int64_t, int> fingers;
};
