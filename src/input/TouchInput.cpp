#include "input/TouchInput.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

#include <cmath>

namespace {
float Distance(const Vec2& a, const Vec2& b) {
    return (b - a).Length();
}
}  // namespace

void TouchInput::Tick() {
    for (const Touch& touch : GetEngine().input.Touches()) {
        Follow(touch);
    }
}

// Every finger shares one press point, so a second finger going down restarts the swipe.
void TouchInput::Follow(const Touch& touch) {
    using Phase = Touch::Phase;
    if (touch.phase == Phase::Began) {
        pressPosition = movePosition = touch.position;
    }
    if (touch.phase == Phase::Ended) {
        movePosition = touch.position;
        if (Distance(pressPosition, movePosition) < static_cast<float>(Delta)) {
            Cmd = "Stop";
            Send();
        }
    }
    if (touch.phase == Phase::Moved || touch.phase == Phase::Stationary) {
        movePosition = touch.position;
    }
    // A cancelled touch keeps the last position it reported.
    if (Distance(pressPosition, movePosition) > static_cast<float>(Delta)) {
        DecideSwipe();
        Send();
    }
}

// A perfect diagonal decides nothing and repeats the previous command.
void TouchInput::DecideSwipe() {
    Tmp = movePosition - pressPosition;
    const float across = std::abs(Tmp.x);
    const float along = std::abs(Tmp.y);
    if (across > along) {
        Cmd = Tmp.x < 0 ? "Left" : "Right";
    }
    if (along > across) {
        Cmd = Tmp.y < 0 ? "Down" : "Up";
    }
}

void TouchInput::Send() const {
    if (GameObject* target = recipient.Get()) {
        target->SendMessage("AcceptMoveCmd", Cmd);
    }
}
