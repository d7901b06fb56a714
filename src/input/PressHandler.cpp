#include "input/PressHandler.h"

#include "platform/Engine.h"
#include "platform/Input.h"

#include <algorithm>

void PressHandler::ButtonPressEvent::Invoke() const {
    const auto current = listeners;  // a listener may attach others while we run
    for (const auto& listener : current) {
        listener();
    }
}

// One raise per frame even if the backend reports the same press twice (a touch and its mouse echo).
void PressHandler::Tick() {
    const auto& pressed = GetEngine().input.PressedWidgets();
    if (std::find(pressed.begin(), pressed.end(), ObjectRef(&Object())) != pressed.end()) {
        OnPointerDown();
    }
}
