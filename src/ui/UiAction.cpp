/*
 * Turns key names into focus actions: KeyOf names the key, Down asks the input about it, and Read
 * tries the actions in turn and returns the first one down.
 */
#include "ui/UiAction.h"

#include "platform/Input.h"

#include <array>

namespace {
// The order settles a frame in which two keys go down: with enter and tab together, Read returns
// Accept. Read finds only the actions listed here.
constexpr std::array kAll{UiAction::Accept, UiAction::Back, UiAction::Next,  UiAction::Previous,
                          UiAction::Up,     UiAction::Down, UiAction::Left, UiAction::Right};
}  // namespace

const char* UiActions::KeyOf(UiAction action) {
    switch (action) {
    case UiAction::Accept: return "enter";
    case UiAction::Back: return "escape";
    case UiAction::Next: return "tab";
    case UiAction::Previous: return "backtab";
    case UiAction::Up: return "up";
    case UiAction::Down: return "down";
    case UiAction::Left: return "left";
    case UiAction::Right: return "right";
    }
    return "";
}

bool UiActions::Down(const Input& input, UiAction action, bool fromCover) {
    return fromCover ? input.CoverKeyDown(KeyOf(action)) : input.GetKeyDown(KeyOf(action));
}

std::optional<UiAction> UiActions::Read(const Input& input, bool fromCover) {
    for (const UiAction action : kAll) {
        if (Down(input, action, fromCover)) {
            return action;
        }
    }
    return std::nullopt;
}
