#pragma once

#include <string>

class Scene;
class SharedLevelOffer;
class UiFocus;

// Builds the panel that offers a level which came in a link, over the rest of the screen: a title, the
// level's picture, a line that says what it holds or why not, and Play, Keep and Close. Hidden until a
// link has been read; its keys are the screen's topmost panel.
class SharedLevelPanel {
public:
    static constexpr const char* kName = "SharedLevel";
    // `backScene`: where a played level's end panels come back to.
    static SharedLevelOffer& Build(Scene& scene, UiFocus& focus, const std::string& backScene);
};
