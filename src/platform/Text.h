#pragma once

#include "platform/Color.h"
#include "platform/Widget.h"

#include <string>

class Text : public Widget {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    float fontSize = 28;
    Color color{1, 1, 1, 1};
    Align align = Align::Center;
    std::string localizationKey;  // when set, the text follows the current language
};
