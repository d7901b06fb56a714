#pragma once

#include "enemies/Balls.h"

// A bomb that drops onto the filled ground during play and rolls on it.
class BallsBomba : public Balls {
public:
    const char* KindName() const override { return "BallsBomba"; }
};
