#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "ui/UiAction.h"

#include <functional>
#include <utility>
#include <vector>

class FocusGroup;
class Input;

// The keyboard and controller on every screen and panel. While a panel is open its visible, usable
// buttons, toggles and sliders take the focus: Tab and Shift-Tab walk them in reading order, the arrows go to
// the nearest one that way (or on in reading order where none is), Enter presses the focused one and Escape
// presses the panel's way back; left and right set a focused slider instead; closing a panel gives the one
// under it back its focus. The pause key only pauses and goes on again. With no panel open Escape and the
// pause key press the pause button. A screen that is worked by keys as a whole is a panel without a root,
// open whenever nothing above it is.
class UiFocus : public Component {
public:
    struct Panel {
        Panel(ObjectRef panel, Ref<Button> backKey, Ref<Widget> start, Ref<Button> pause = {})
            : root(std::move(panel)),
              back(std::move(backKey)),
              first(std::move(start)),
              pauseKey(std::move(pause)) {}

        ObjectRef root;        // none: the whole screen
        Ref<Button> back;      // what Escape presses; none: Escape does nothing on this panel
        Ref<Widget> first;     // focused when the panel opens; none: `entry`, else the first in reading order
        Ref<Button> pauseKey;  // what the pause key presses; none: it does nothing on this panel
        std::function<Widget*()> entry;         // where the focus starts when `first` is not set
        std::function<bool(UiAction)> handles;  // actions the panel uses itself; true when it used one
        Ref<Widget> left;  // the focus it had when a panel opened over it, given back when that one closes
        bool covers = false;  // it covers the game, which the engine keeps the keys from while it shows
    };

    std::vector<Panel> panels;  // scene: the topmost first
    Ref<Button> pauseButton;    // scene

    // Adds a panel over every other one (help, an advertisement).
    Panel& AddTopmost(Panel panel);
    void Tick() override;

    const Panel* OpenPanel() const;
    Panel* OpenPanel();
    Widget* Focused() const { return focused.Get(); }
    // The usable buttons and toggles under a panel's root, top to bottom and left to right on the screen.
    std::vector<Widget*> Candidates(const Panel& panel) const;

private:
    void Settle();
    Widget* StartOn(Panel& panel, Panel* before);
    static bool Focusable(const Panel& panel, const Widget* control);
    void HandleKeys(const Input& input);
    void Act(const Panel& panel, UiAction action);
    void Move(const Panel& panel, UiAction action);
    void Step(const std::vector<Widget*>& controls, int by);
    void Accept();
    void SetFocus(Widget* control);
    static FocusGroup* GroupOf(const Widget& control);
    static bool Usable(const Widget* control);
    static void Press(Widget* control);

    Ref<Widget> focused;
    Panel* settledOn = nullptr;  // the open panel as the focus was last settled
};
