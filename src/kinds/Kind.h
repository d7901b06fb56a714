#pragma once

#include <string_view>

#include "platform/Color.h"

// One kind of a kind family as every part of the game sees it: the class that plays it, the code that
// places it in a level file, the model the renderer builds for it, the colour that model and its help
// icon share, the icon, and how the help page names and explains it.
struct Kind {
    static constexpr int kNoFileCode = -1;  // the game places it; level files never do

    std::string_view name;  // its class
    int fileCode = kNoFileCode;
    std::string_view model;
    Color colour;
    std::string_view icon;      // the UI sprite the help page draws
    float iconSize = 32;        // on the help page, in reference pixels, so sizes compare as on the board
    std::string_view helpKey;   // the name's key in the sheets; the description's is this key with "Text"
    std::string_view helpName;  // the English name
    std::string_view helpText;  // the English description
};
