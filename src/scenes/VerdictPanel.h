#pragma once

#include <functional>

#include "editor/EditorBoard.h"
#include "platform/Widget.h"

class GameObject;
class Scene;
class VerdictBox;

// The bot's verdict on the board being edited, on a plate of its own: the "Bot test" button, a bar
// while the bot plays in the background, then its games' outcome and the word on the level, coloured.
class VerdictPanel {
public:
    static constexpr float kWidth = 44 * 8;
    static constexpr float kHeight = 38 * 8;

    // The panel, kWidth x kHeight, where `place` (its anchor, pivot and offset) puts it in `parent`'s box;
    // it shrinks to fit a smaller one. `board` gives the board as it is when the button is pressed, and
    // as it is each frame after (an edit drops the verdict).
    static VerdictBox& Build(Scene& scene, GameObject& parent, const UiRect& place,
                             std::function<EditorBoard()> board, int layer);
};
