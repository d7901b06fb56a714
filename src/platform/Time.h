#pragma once

#include "platform/PlayState.h"

// The frame clock. `deltaTime` is the real frame time scaled by `timeScale`; the core does not clamp it.
class Time {
public:
    // Frames a second the game asks the window for; kDisplayRate leaves the pace to the display.
    static constexpr int kDisplayRate = -1;

private:
    struct PlayPart {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        float time = 0;
        long frameCount = 0;
        int targetFrameRate = kDisplayRate;
    };

public:
    static inline PlayField<&PlayPart::deltaTime> deltaTime;
    static inline PlayField<&PlayPart::unscaledDeltaTime> unscaledDeltaTime;
    static inline PlayField<&PlayPart::timeScale> timeScale;
    static inline PlayField<&PlayPart::fixedDeltaTime> fixedDeltaTime;
    static inline PlayField<&PlayPart::time> time;
    static inline PlayField<&PlayPart::frameCount> frameCount;
    static inline PlayField<&PlayPart::targetFrameRate> targetFrameRate;

    static void BeginFrame(float realSeconds) {
        unscaledDeltaTime = realSeconds;
        deltaTime = realSeconds * timeScale;
        time += deltaTime;
        ++frameCount;
    }
};
