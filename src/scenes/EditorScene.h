#pragma once

#include <string>
#include <vector>

class Scene;

// Builds the level editor, one scene per board theme so the theme shows around the board: the board
// from above with its grid and marks, the toolbar beside it, the fault line, the status and the key
// legend under it, the bot's verdict on a card, and the question before unsaved edits are left.
class EditorScene {
public:
    static const std::vector<std::string>& Names();
    static void Build(Scene& scene);
};
