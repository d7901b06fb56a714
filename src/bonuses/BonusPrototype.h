#pragma once

#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/Vec.h"

class Bonus;
class Engine;

// A pickup template built in a scene of its own that never starts: its values can be read and its effect
// applied without a live pickup on the board that would fall, be touched or be drawn.
class BonusPrototype {
public:
    BonusPrototype(Engine& engine, const Template& from, const Vec3& position = {});

    // Absent for an empty template or one without a pickup.
    Bonus* Pickup() const { return pickup; }

private:
    Scene scratch;
    Bonus* pickup = nullptr;
};
