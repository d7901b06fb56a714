#pragma once

#include "platform/Color.h"
#include "platform/Widget.h"

#include <string>

class Image : public Widget {
public:
    bool enabled = true;
    Color color{1, 1, 1, 1};
    float fillAmount = 1;  // horizontal fill from the left, 0..1
    std::string sprite;   // a named picture the renderer draws in code
};
