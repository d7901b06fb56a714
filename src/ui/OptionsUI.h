#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/Toggle.h"

// The options screen: its buttons, or its help page in their place; and the camera sway switch.
class OptionsUI : public Component {
public:
    ObjectRef ButtonsContainer;  // scene
    ObjectRef HelpContainer;     // scene
    Ref<Toggle> swayToggle;      // scene: shows and sets the camera sway preference
    ObjectRef covered;           // scene: what the open screen hides, so nothing under it takes a press

    void BindSway(Toggle& toggle);
    void OnBegin() override;
    // Escape steps back: from the help page to the buttons, from the buttons out of the screen.
    void Tick() override;
    void ShowHelp() const;
    void CloseHelp() const;
    // Opens or closes the screen as a whole, on its buttons page.
    void SetOpen(bool open) const;

private:
    void ShowSway() const;
    void SwayChanged() const;
};
