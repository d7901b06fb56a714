#pragma once

#include "platform/Color.h"

#include <memory>
#include <string>

struct Material {
    std::string name;
    Color color;
    float emission = 0;  // glow, for super balls and pickups
};

using MaterialRef = std::shared_ptr<const Material>;
