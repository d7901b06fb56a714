/*
 * Runs two frame-by-frame sequences over one black image: one clears it as the scene begins, the
 * other darkens it and then loads the next scene. Both send their progress through the curve, and
 * the shared flag is up from the start of a fade-out until a fade-in begins.
 */
#include "ui/SceneFader.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <utility>
#include <vector>

void SceneFader::OnBegin() {
    Object().StartSequence(FadeIn());
}

AnimationCurve SceneFader::SmoothCurve() {
    std::vector<AnimationCurve::Key> keys;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        keys.push_back({t, t * t * (3 - 2 * t)});
    }
    return AnimationCurve(std::move(keys));
}

void SceneFader::FadeAndChangeScene(const std::string& Scene) {
    fadingTo = Scene;
    Object().StartSequence(FadeOut(Scene));
}

void SceneFader::SetOpacity(float t) {
    if (Image* img = Img.Get()) {
        img->color = {0, 0, 0, Curv.Evaluate(t)};
    }
}

Sequence SceneFader::FadeIn() {
    isFading = false;
    float t = 1;
    do {
        // Clears in 1 / 1.25 = 0.8 s, against a full second for the fade-out.
        t -= 1.25f * Time::deltaTime;
        SetOpacity(t);
        co_await NextFrame{};
    } while (t > 0);
}

// The name is taken by value, as the sequence still needs it after the caller has returned.
Sequence SceneFader::FadeOut(std::string scene) {
    isFading = true;
    float t = 0;
    do {
        t += Time::deltaTime;
        SetOpacity(t);
        co_await NextFrame{};
    } while (t < 1);
    GetEngine().LoadScene(scene);
}
