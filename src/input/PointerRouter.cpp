/*
 * Sorts each pointer, by touch id, into a slider drag, a held widget press or a plain touch. Press
 * makes the choice, and Move and Release look the id up in draggedSliders, then in pressedWidgets,
 * and treat an id found in neither as a touch. A held press that travels too far leaves its map,
 * so its later events go the touch way. Release drops the id from these maps but leaves the
 * finger's entry in fingers, which ForgetFinger removes.
 */
#include "input/PointerRouter.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "platform/UiLayout.h"
#include "presentation/UiSounds.h"

#include <algorithm>

namespace {
constexpr float kDragSlop = 10;  // pixels a press may wander and still be a press, as a tap may

void ClickWidget(GameObject& object) {
    if (auto* button = object.GetComponent<Button>()) {
        button->Click();
    } else if (auto* toggle = object.GetComponent<Toggle>()) {
        toggle->Click();
    }
    UiSounds::Pressed(object);
}

// A drag is the player's input like a press: it keeps the level select's demo away.
void Drag(Engine& engine, const PointerRouter::SliderDrag& drag, const Vec2& at) {
    if (Slider* slider = drag.slider.Get()) {
        engine.input.PressWidget(&slider->Object());
        // The knob is as wide as the slider is high and its centre follows the pointer.
        const ScreenRect track = UiLayout::Place(*slider, drag.drawable);
        // A track 200 wide and 20 high starting at x = 100 gives the knob's centre a start of 110
        // and a length of 180, so it runs from 110 to 290.
        slider->DragTo(at.x, track.min.x + track.size.y / 2, track.size.x - track.size.y);
    }
}
}  // namespace

int PointerRouter::FingerId(int64_t finger) {
    const auto it = fingers.find(finger);
    if (it != fingers.end()) {
        return it->second;
    }
    // Ids start above the mouse's, so the two never clash; with 1 and 3 held, a new finger gets 2.
    int id = kMouseTouch + 1;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; })) {
        ++id;
    }
    return fingers[finger] = id;
}

void PointerRouter::Press(Engine& engine, int id, const Vec2& at, const Vec2& drawable) {
    if (const Scene* scene = engine.ActiveScene()) {
        if (Widget* widget = UiLayout::PressableAt(*scene, at, drawable)) {
            if (auto* slider = dynamic_cast<Slider*>(widget)) {
                // The window size is stored with the slider because Move is not given one.
                Drag(engine, draggedSliders[id] = {slider, drawable}, at);
                return;
            }
            engine.input.PressWidget(&widget->Object());
            pressedWidgets[id] = {&widget->Object(), at};
            return;
        }
    }
    SendTouch(engine, Touch::Phase::Began, id, at);
}

void PointerRouter::Move(Engine& engine, int id, const Vec2& at) {
    if (const auto dragged = draggedSliders.find(id); dragged != draggedSliders.end()) {
        Drag(engine, dragged->second, at);
        return;
    }
    const auto pressed = pressedWidgets.find(id);
    if (pressed == pressedWidgets.end()) {
        SendTouch(engine, Touch::Phase::Moved, id, at);
        return;
    }
    // Exactly 10 pixels still counts as a press. Past that, the touch begins at the original point
    // and then moves here, so the engine sees the whole travel; the entry is erased last because
    // its position is read first.
    if ((at - pressed->second.at).Length() > kDragSlop) {
        SendTouch(engine, Touch::Phase::Began, id, pressed->second.at);
        SendTouch(engine, Touch::Phase::Moved, id, at);
        pressedWidgets.erase(pressed);
    }
}

void PointerRouter::Release(Engine& engine, int id, const Vec2& at, const Vec2& drawable) {
    if (const auto dragged = draggedSliders.find(id); dragged != draggedSliders.end()) {
        Drag(engine, dragged->second, at);
        draggedSliders.erase(dragged);
        return;
    }
    const auto pressed = pressedWidgets.find(id);
    if (pressed == pressedWidgets.end()) {
        SendTouch(engine, Touch::Phase::Ended, id, at);
        return;
    }
    // Copied out because erasing the entry ends the life of what the iterator refers to.
    const ObjectRef widget = pressed->second.widget;
    pressedWidgets.erase(pressed);
    const Scene* scene = engine.ActiveScene();
    Widget* under = scene ? UiLayout::PressableAt(*scene, at, drawable) : nullptr;
    // Objects are compared, not positions, so a release elsewhere on the same widget still clicks;
    // with no active scene nothing does.
    if (widget && under && &under->Object() == widget.Get()) {
        const std::string name = widget->name;  // the click may take the widget away
        ClickWidget(*widget);
        if (listener) {
            listener->Clicked(name);
        }
    }
}

void PointerRouter::SendTouch(Engine& engine, Touch::Phase phase, int id, const Vec2& at) const {
    switch (phase) {
    case Touch::Phase::Began: engine.input.BeginTouch(id, at); break;
    case Touch::Phase::Moved: engine.input.MoveTouch(id, at); break;
    default: engine.input.EndTouch(id, at); break;
    }
    // The listener hears of a touch after the engine has taken it.
    if (listener) {
        listener->Touched(phase, id, at);
    }
}
