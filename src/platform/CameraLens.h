#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// The camera's lens for a window's shape, shared by the renderer and by whatever maps the window back
// onto the world: windows narrower than 16:9 widen the vertical field of view so the board keeps its
// width; narrower than square the eye steps back along its line of sight and takes a longer lens.
struct CameraLens {
    static constexpr float kVerticalFovDeg = 47;
    static constexpr float kMinHorizontalTan = 0.7730f;   // the horizontal extent of 47 degrees at 16:9
    static constexpr float kNarrowHorizontalTan = 0.32f;  // the board's width and a small margin, from afar
    static constexpr float kNarrowAspect = 0.75f;         // from 3:4 down the view is stepped back fully
    static constexpr float kStepBack = 1;                 // how far, in multiples of the eye's height

    // How far a window's shape steps the view back: 0 at square and wider, 1 from `kNarrowAspect` down.
    static float Narrowing(float aspect) {
        return std::clamp((1 - aspect) / (1 - kNarrowAspect), 0.0f, 1.0f);
    }
    // The vertical field of view in degrees; the harmonic blend keeps the board growing steadily as the
    // view steps back.
    static float VerticalFovDeg(float aspect) {
        constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
        const float baseTan = std::tan(kVerticalFovDeg / kDegrees * 0.5f);
        const float narrow = std::max(aspect, 0.1f);
        constexpr float kLens = kMinHorizontalTan / kNarrowHorizontalTan;
        const float horizontalTan = kMinHorizontalTan / std::lerp(1.0f, kLens, Narrowing(narrow));
        return 2 * std::atan(std::max(baseTan, horizontalTan / narrow)) * kDegrees;
    }
    // How far behind the camera's place the eye stands, for an eye `height` above the ground.
    static float StepBack(float aspect, float height) {
        return Narrowing(aspect) * kStepBack * std::max(height, 0.0f);
    }
};
