#pragma once

#include "bonuses/SimpleBonus.h"

// A hundred points on the score.
class Score : public SimpleBonus {
public:
    void Get() override;
};
