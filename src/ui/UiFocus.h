#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"

#include <string>
#include <vector>

class Input;

// Keyboard and controller use of the panels: while a panel is open the arrows or Tab move the focus
// among its visible, usable buttons in reading order, Enter presses the focused one and Escape presses
// the panel's way back. With no panel open Escape presses the pause button.
class UiFocus : public Component {
public:
    struct Panel {
        ObjectRef root;
        Ref<Button> back;   // what Escape presses; none: Escape does nothing on this panel
        Ref<Button> first;  // focused when the panel opens; none: the first in reading order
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
