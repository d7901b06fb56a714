/*
 * Passes its root object to `PausingPanel`, which does the toggling.
 */
#include "ui/HelpPanel.h"

#include "ui/PausingPanel.h"

void HelpPanel::Toggle() {
    PausingPanel::Toggle(ui.Get());
}
