#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/Widget.h"

// A level from 0 to 1 on a track: dragged with a finger or the mouse, or stepped by the arrow keys.
class Slider : public Widget {
public:
    static constexpr float kStep = 0.1f;  // one arrow key press

    std::vector<std::function<void(float)>> onValueChanged;

    float Value() const { return value; }
    // Clamped to [0, 1]; a change notifies the listeners, the same value does not.
    void SetValue(float to) {
        to = std::clamp(to, 0.0f, 1.0f);
        if (to == value) {
            return;
        }
        value = to;
        const auto listeners = onValueChanged;  // a listener may change the list
        for (const auto& listener : listeners) {
            listener(value);
        }
    }
    void SetValueWithoutNotify(float to) { value = std::clamp(to, 0.0f, 1.0f); }
    // Whole steps up or down, landing on the steps' grid.
    void StepBy(int steps) { SetValue(std::round(value / kStep + static_cast<float>(steps)) * kStep); }
    // The level at `x` along a track spanning [from, from + width].
    void DragTo(float x, float from, float width) { SetValue(width > 0 ? (x - from) / width : value); }

private:
    float value = 1;
};
