/*
 * Turns raw touch and key reports into one frame's list of events, then reduces it to what is
 * still held. Touch reports look up the finger's newest entry through LiveEntry and let Report
 * replace or append; a move or end for a finger that is not down does nothing. EndFrame must run
 * after the frame's readers, since it clears the edges they look at.
 */
#include "platform/Input.h"

#include <algorithm>
#include <utility>

std::optional<size_t> Input::LiveEntry(int id) const {
    // Searches from the back because a finger may have several entries; if the newest is Ended or
    // Canceled, an older Began must not count as down.
    for (size_t i = touches.size(); i-- > 0;) {
        if (touches[i].fingerId == id) {
            const Touch::Phase phase = touches[i].phase;
            const bool down = phase != Touch::Phase::Ended && phase != Touch::Phase::Canceled;
            return down ? std::optional(i) : std::nullopt;
        }
    }
    return std::nullopt;
}

// News of a held finger replaces its stationary entry, and moves within one frame make one move; any
// other change is listed after the entries before it.
void Input::Report(size_t latest, Touch::Phase phase, Vec2 position) {
    const Touch::Phase was = touches[latest].phase;
    const Touch news{touches[latest].fingerId, phase, position};
    if (was == Touch::Phase::Stationary || (was == Touch::Phase::Moved && phase == Touch::Phase::Moved)) {
        touches[latest] = news;
    } else {
        touches.push_back(news);
    }
}

void Input::BeginTouch(int id, Vec2 position) {
    // A second begin for a finger already down counts as a move, so no finger begins twice without
    // ending.
    if (const auto existing = LiveEntry(id)) {
        Report(*existing, Touch::Phase::Moved, position);
        return;
    }
    touches.push_back({id, Touch::Phase::Began, position});
}

void Input::MoveTouch(int id, Vec2 position) {
    if (const auto latest = LiveEntry(id)) {
        Report(*latest, Touch::Phase::Moved, position);
    }
}

void Input::EndTouch(int id, Vec2 position) {
    if (const auto latest = LiveEntry(id)) {
        Report(*latest, Touch::Phase::Ended, position);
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

bool Input::HasNews() const {
    const bool fingers = std::any_of(touches.begin(), touches.end(), [](const Touch& touch) {
        return touch.phase != Touch::Phase::Stationary;
    });
    return fingers || !keysDown.empty() || !keysUp.empty() || !pressedWidgets.empty() || !typed.empty();
}

void Input::Withhold() {
    // merge leaves behind keys already withheld, hence the clear after it. keysHeld is untouched,
    // so GetKey still reports a held key.
    withheld.merge(keysDown);
    keysDown.clear();
    keysUp.clear();
    touches.clear();  // a finger down under the cover is forgotten: its later moves do nothing
    pressedWidgets.clear();
    typed.clear();
}

void Input::EndFrame() {
    std::vector<Touch> held;
    for (size_t i = 0; i < touches.size(); ++i) {
        // Only a live finger's newest entry passes: Began at 0 and Moved at 1 leave one stationary
        // touch at the moved position, and an ended finger leaves none.
        if (LiveEntry(touches[i].fingerId) == i) {
            held.push_back({touches[i].fingerId, Touch::Phase::Stationary, touches[i].position});
        }
    }
    touches = std::move(held);
    keysDown.clear();
    keysUp.clear();
    pressedWidgets.clear();
    withheld.clear();
    typed.clear();
}
