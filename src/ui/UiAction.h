#pragma once

#include <optional>

class Input;

// What a key means on a screen. The window's keys, a controller and the page's keyboard all arrive as key
// names; this is the one place that reads those names as moves of the focus.
enum class UiAction { Accept, Back, Next, Previous, Up, Down, Left, Right };

class UiActions {
public:
    // The first action whose key went down this frame, or none. `fromCover` reads the keys held back
    // from the game for what covers it (a full-screen advertisement).
    static std::optional<UiAction> Read(const Input& input, bool fromCover = false);
    static bool Down(const Input& input, UiAction action, bool fromCover = false);
    // The key name `sim` scripts and the hosts use for the action.
    static const char* KeyOf(UiAction action);
};
