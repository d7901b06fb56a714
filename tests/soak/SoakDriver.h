#pragma once

#include "app/SimScript.h"

#include <vector>

class Engine;

// Whoever plays a soak run: before each frame it says what to do, as the commands a `sim` script would
// hold (a swipe or a key held for a while may name later frames), so every input takes the script's path.
class SoakDriver {
public:
    virtual ~SoakDriver() = default;
    virtual std::vector<SimCommand> CommandsFor(const Engine& engine, long frame) = 0;
};
