#pragma once

#include "bonuses/SimpleBonus.h"

// One more life for the cutter.
class LifeBonus : public SimpleBonus {
public:
    void Get() override;
};
