#include "platform/Input.h"

#include <algorithm>

Touch* Input::FindTouch(int id) {
    const auto it = std::ranges::find_if(touches, [&](const Touch& t) {
        return t.fingerId == id && t.phase != Touch::Phase::Ended && t.phase != Touch::Phase::Canceled;
    });
    return it == touches.end() ? nullptr : &*it;
}

void Input::BeginTouch(int id, Vec2 position) {
    if (Touch* existing = FindTouch(id)) {
        existing->phase = Touch::Phase::Moved;
        existing->position = position;
        return;
    }
    touches.push_back({id, Touch::Phase::Began, position});
}

void Input::MoveTouch(int id, Vec2 position) {
    if (Touch* t = FindTouch(id)) {
        if (t->phase != Touch::Phase::Began) {
            t->phase = Touch::Phase::Moved;
        }
        t->position = position;
    }
}

void Input::EndTouch(int id, Vec2 position) {
    if (Touch* t = FindTouch(id)) {
        t->phase = Touch::Phase::Ended;
        t->position = position;
    }
}

void Input::PressKey(const std::string& name) {
    keysDown.insert(name);
    keysHeld.insert(name);
}

void Input::ReleaseKey(const std::string& name) {
    keysUp.insert(name);
    keysHeld.erase(name);
}

void Input::EndFrame() {
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
    });
    for (Touch& t : touches) {
        t.phase = Touch::Phase::Stationary;
    }
    keysDown.clear();
    keysUp.clear();
    pressedWidgets.clear();
}
