#pragma once

#include "bonuses/SimpleBonus.h"

// One more life.
class LifeBonus : public SimpleBonus {
public:
    void Get() override;
};
