#pragma once

#include "bonuses/SimpleBonus.h"

// The cutter moves faster for a while.
class AcceletateBonus : public SimpleBonus {
public:
    void Get() override;
};
