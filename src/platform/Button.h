#pragma once

#include "platform/Widget.h"

#include <functional>
#include <vector>

class Button : public Widget {
public:
    bool interactable = true;
    bool focusable = true;  // false: a plate that only takes taps, its action offered by a button beside it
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
