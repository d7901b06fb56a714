#pragma once

#include "bonuses/SimpleBonus.h"

// The enemies move at half speed for a while.
class SlowBonus : public SimpleBonus {
public:
    void Get() override;
};
