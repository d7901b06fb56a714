#pragma once

#include "platform/PlayState.h"

// The enemy speed curve: a quadratic Bezier from A through B to C over the first 100 s of a level.
class EnemySpeed {
    struct PlayPart {
        float eSpeed = 0;
    };

public:
    static inline PlayField<&PlayPart::eSpeed> eSpeed;

    float A = 0;
    float B = 0;
    float C = 0;
    float t = 0;

    void Init(int index);
    // One frame: advances t by the frame's scaled time / 100 and sets eSpeed.
    void Update();
};
