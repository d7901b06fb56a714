#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"

#include <string>
#include <utility>
#include <vector>

class Input;

// Keyboard and controller use of the panels: while a panel is open the arrows or Tab move the focus
// among its visible, usable buttons in reading order, Enter presses the focused one and Escape presses
// the panel's way back. The pause key only pauses and goes on again. With no panel open Escape and the
// pause key press the pause button.
class UiFocus : public Component {
public:
    struct Panel {
        Panel(ObjectRef root, Ref<Button> back, Ref<Button> first, Ref<Button> pauseKey = {})
            : root(std::move(root)),
              back(std::move(back)),
              first(std::move(first)),
              pauseKey(std::move(pauseKey)) {}

        ObjectRef root;
        Ref<Button> back;      // what Escape presses; none: Escape does nothing on this panel
        Ref<Button> first;     // focused when the panel opens; none: the first in reading order
        Ref<Button> pauseKey;  // what the pause key presses; none: it does nothing on this panel
    };

    std::vector<Panel> panels;  // scene: the topmost first
    Ref<Button> pauseButton;    // scene

    void Tick() override;

    const Panel* OpenPanel() const;
    Button* Focused() const { return focused.Get(); }
    // The usable buttons under a panel's root, top to bottom and left to right on the screen.
    static std::vector<Button*> Candidates(GameObject& root);

private:
    void Settle();
    void HandleKeys(const Input& input);
    void Navigate(const Input& input, const std::vector<Button*>& buttons);
    void SetFocus(Button* button);
    static bool Usable(const Button* button);
    static void Press(Button* button);

    Ref<Button> focused;
};
