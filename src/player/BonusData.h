#pragma once

#include "platform/Time.h"

// A timed multiplier: `Value` holds while `Duration` counts down, then falls back to 1.
struct BonusData {
    float Duration = 0;
    float Value = 0;

    void GetBonus(float Default, float Time) {
        Duration = Time;
        Value = Default;
    }
    void Reset() {
        Duration = -0.1f;
        Value = 1;
    }
    void Update() {
        if (Duration >= 0) {
            Duration -= ::Time::deltaTime;
        } else {
            Value = 1;
        }
    }
};
