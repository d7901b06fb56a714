/*
 * Hands its panel to PausingPanel, which switches visibility and clock together.
 */
#include "ui/PauseMenu.h"

#include "ui/PausingPanel.h"

void PauseMenu::Toggle() {
    PausingPanel::Toggle(ui.Get());
}
