#pragma once

#include "bonuses/SimpleBonus.h"

// Ten more seconds on the level clock.
class TimeBonus : public SimpleBonus {
public:
    void Get() override;
};
