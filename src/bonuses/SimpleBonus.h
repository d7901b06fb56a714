#pragma once

#include "bonuses/Bonus.h"

// A pickup that the cutter takes by touching it: its own effect, then it is gone.
class SimpleBonus : public Bonus {
public:
    void OnTouch(GameObject& other) override;
};
