#pragma once

#include <optional>

class Input;

// A finger or mouse dragging a list: the first touch down moves it until it lifts.
class DragScroll {
public:
    // How far the dragging touch moved up this frame, in window pixels.
    float Read(const Input& input);

private:
    std::optional<float> dragY;
    int dragFinger = 0;
};
