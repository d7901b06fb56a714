#pragma once

#include "bonuses/SimpleBonus.h"

// A hundred points.
class Score : public SimpleBonus {
public:
    void Get() override;
};
