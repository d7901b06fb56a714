#pragma once

#include "bonuses/SimpleBonus.h"

// The cutter moves a quarter faster for ten seconds.
class AcceletateBonus : public SimpleBonus {
public:
    void Get() override;
};
