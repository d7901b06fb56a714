/*
 * A widget whose text is read and written directly.
 */
#pragma once

#include "platform/Widget.h"

#include <string>

class InputField : public Widget {
public:
    std::string text;
};
