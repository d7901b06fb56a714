#pragma once

#include "platform/Widget.h"

#include <functional>
#include <vector>

class Button : public Widget {
public:
    bool interactable = true;
    bool focused = false;  // the keyboard's or controller's choice; drawn with a ring
    std::vector<std::function<void()>> onClick;

    // A press; does nothing while the button is not interactable.
    void Click() {
        if (!interactable) {
            return;
        }
        const auto actions = onClick;  // an action may rebuild the list
        for (const auto& action : actions) {
            action();
        }
    }
};
