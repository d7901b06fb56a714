#include "platform/Input.h"

#include <algorithm>
#include <utility>

const Touch* Input::FindTouch(int id) const {
    const auto it = std::ranges::find_if(touches.rbegin(), touches.rend(),
                                         [&](const Touch& t) { return t.fingerId == id; });
    if (it == touches.rend() || it->phase == Touch::Phase::Ended || it->phase == Touch::Phase::Canceled) {
        return nullptr;
    }
    return &*it;
}

// News of a held finger replaces its stationary entry, and moves within one frame make one move; any
// other change is listed after the entries before it.
void Input::Report(const Touch& latest, Touch::Phase phase, Vec2 position) {
    const bool replaces = latest.phase == Touch::Phase::Stationary ||
                          (latest.phase == Touch::Phase::Moved && phase == Touch::Phase::Moved);
    const Touch news{latest.fingerId, phase, position};
    if (replaces) {
        touches[static_cast<size_t>(&latest - touches.data())] = news;
    } else {
        touches.push_back(news);
    }
}

void Input::BeginTouch(int id, Vec2 position) {
    if (const Touch* existing = FindTouch(id)) {
        Report(*existing, Touch::Phase::Moved, position);
        return;
    }
    touches.push_back({id, Touch::Phase::Began, position});
}

void Input::MoveTouch(int id, Vec2 position) {
    if (const Touch* t = FindTouch(id)) {
        Report(*t, Touch::Phase::Moved, position);
    }
}

void Input::EndTouch(int id, Vec2 position) {
    if (const Touch* t = FindTouch(id)) {
        Report(*t, Touch::Phase::Ended, position);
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
    std::vector<Touch> held;
    for (const Touch& t : touches) {
        if (FindTouch(t.fingerId) == &t) {
            held.push_back({t.fingerId, Touch::Phase::Stationary, t.position});
        }
    }
    touches = std::move(held);
    keysDown.clear();
    keysUp.clear();
    pressedWidgets.clear();
}
