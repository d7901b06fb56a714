#pragma once

// The frame clock. `deltaTime` is the real frame time scaled by `timeScale`; the core does not clamp it.
class Time {
public:
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline float time = 0;
    static inline long frameCount = 0;
    // Frames a second the game asks the window for; kDisplayRate leaves the pace to the display.
    static constexpr int kDisplayRate = -1;
    static inline int targetFrameRate = kDisplayRate;

    static void BeginFrame(float realSeconds) {
        unscaledDeltaTime = realSeconds;
        deltaTime = realSeconds * timeScale;
        time += deltaTime;
        ++frameCount;
    }
    static void ResetStatics() {
        deltaTime = unscaledDeltaTime = time = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        targetFrameRate = kDisplayRate;
    }
};
