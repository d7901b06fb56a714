#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Time.h"

// A short-lived particle burst (trail pieces, explosions, debris, fireworks). The renderer draws it from
// its kind and age; the object is destroyed by whoever spawned it when its lifetime ends.
class Effect : public Component {
public:
    std::string kind;
    float lifetime = 1;
    float age = 0;

    void Tick() override { age += Time::deltaTime; }
};
