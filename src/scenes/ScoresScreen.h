#pragma once

#include "ui/ScoresLayout.h"

class ScoresPanel;
class Scene;
class UiFocus;

// Builds the scores screen of level select, closed: a plate with the title, the three totals, a page
// of small level tiles (number, stars, best score), the page arrows and the close button; its keys are
// a panel of the screen's focus.
class ScoresScreen {
public:
    static constexpr int kColumns = ScoresLayout::kMaxColumns;  // a desktop window's page
    static constexpr int kRows = 5;
    static ScoresPanel& Build(Scene& scene, UiFocus& focus);
};
