#pragma once

#include "bonuses/SimpleBonus.h"

// The enemies move at half speed for ten seconds.
class SlowBonus : public SimpleBonus {
public:
    void Get() override;
};
