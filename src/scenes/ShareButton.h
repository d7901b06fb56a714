#pragma once

#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/Widget.h"

class EditorBoard;
class GameObject;
class Scene;

// The "Share" button of a level: a press hands the board (null: none to share) to the host as a link,
// and its caption then says whether the link was made.
class ShareButton {
public:
    static Button& Add(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect, int layer,
                       std::function<const EditorBoard*()> board);
};
