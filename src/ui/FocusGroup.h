#pragma once

#include "ui/UiAction.h"

class Widget;

// A container that moves the focus among its own controls by its own rule, such as a scrolling grid
// whose rows outside the view are hidden. The navigator asks the nearest one above the focused control.
class FocusGroup {
public:
    virtual ~FocusGroup() = default;
    // The member `action` moves to from the member `from`, shown by then; null when it leaves the group.
    virtual Widget* Move(const Widget& from, UiAction action) = 0;
    // Whether the member stays focusable while it is scrolled out of view.
    virtual bool Holds(const Widget& member) const = 0;
    // The focus came onto a member: it scrolls into view.
    virtual void Reveal(const Widget& member) = 0;

protected:
    FocusGroup() = default;
    FocusGroup(const FocusGroup&) = default;
    FocusGroup& operator=(const FocusGroup&) = default;
};
