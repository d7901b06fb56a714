#pragma once

#include "platform/Widget.h"

#include <functional>
#include <vector>

class Toggle : public Widget {
public:
    std::vector<std::function<void(bool)>> onValueChanged;

    bool IsOn() const { return isOn; }
    // Changing the value notifies the listeners; setting the same value does not.
    void SetIsOn(bool value) {
        if (value == isOn) {
            return;
        }
        isOn = value;
        const auto listeners = onValueChanged;  // a listener may change the list
        for (const auto& listener : listeners) {
            listener(isOn);
        }
    }
    void SetIsOnWithoutNotify(bool value) { isOn = value; }
    void Click() { SetIsOn(!isOn); }

private:
    bool isOn = true;
};
