#pragma once

#include "platform/Input.h"
#include "platform/ObjectRef.h"
#include "platform/Slider.h"
#include "platform/Vec.h"

#include <cstdint>
#include <map>
#include <string>

class Engine;

// Presses from a mouse or fingers, for every host. A press on a button or toggle is held: released
// over the same widget it clicks it, and if it travels first it becomes a drag from where it went down
// (a finger scrolling the level grid). A press on a slider sets it where it went down and drags it until
// released. Any other press is a touch. Positions are drawable pixels, y up.
class PointerRouter {
public:
    static constexpr int kMouseTouch = 0;

    // Told of every touch the router hands the engine and every widget it clicks, e.g. to record them.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void Touched(Touch::Phase phase, int id, const Vec2& at) = 0;
        virtual void Clicked(const std::string& widget) = 0;
    };
    // Null stops telling; the listener must outlive the router or be unset first.
    void ListenWith(Listener* to) { listener = to; }

    void Press(Engine& engine, int id, const Vec2& at, const Vec2& drawable);
    void Move(Engine& engine, int id, const Vec2& at);
    void Release(Engine& engine, int id, const Vec2& at, const Vec2& drawable);

    struct SliderDrag {
        Ref<Slider> slider;
        Vec2 drawable;  // the window as the drag began
    };

    // The touch id of a device's finger: kept while it is down, else the lowest one no finger holds.
    int FingerId(int64_t finger);
    void ForgetFinger(int64_t finger) { fingers.erase(finger); }

private:
    void SendTouch(Engine& engine, Touch::Phase phase, int id, const Vec2& at) const;

    struct WidgetPress {
        ObjectRef widget;
        Vec2 at;
    };
    std::map<int, WidgetPress> pressedWidgets;  // by touch id
    std::map<int, SliderDrag> draggedSliders;   // by touch id
    std::map<int64_t, int> fingers;
    Listener* listener = nullptr;
};
