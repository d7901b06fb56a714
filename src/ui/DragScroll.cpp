/*
 * Follows one touch at a time and adds up its vertical travel over the frame's touches.
 */
#include "ui/DragScroll.h"

#include "platform/Input.h"

float DragScroll::Read(const Input& input) {
    float moved = 0;
    for (const Touch& touch : input.Touches()) {
        if (touch.phase == Touch::Phase::Began && !dragY) {
            dragFinger = touch.fingerId;
            dragY = touch.position.y;
        }
        // Only a Began starts a drag, so a second finger already down does not take over when the
        // first lifts.
        if (touch.fingerId != dragFinger || touch.phase == Touch::Phase::Began) {
            continue;
        }
        if (touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled) {
            dragY.reset();
        } else if (dragY) {
            moved += touch.position.y - *dragY;
            dragY = touch.position.y;
        }
    }
    return moved;
}
