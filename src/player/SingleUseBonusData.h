#pragma once

#include <cstdint>

// A one-shot effect: its amount is taken once, at the next frame step that asks for it.
struct SingleUseBonusData {
    bool LoopPassed = false;
    int32_t Value = 0;

    void GetBonus(int32_t Default) {
        Value = Default;
        LoopPassed = false;
    }
    int32_t GetValue() {
        if (LoopPassed) {
            return 0;
        }
        LoopPassed = true;
        return Value;
    }
    void Reset() {
        LoopPassed = true;
        Value = 0;
    }
};
