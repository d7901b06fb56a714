#include "ui/SceneFader.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

void SceneFader::OnBegin() {
    Object().StartSequence(FadeIn());
}

void SceneFader::FadeAndChangeScene(const std::string& Scene) {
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
        t -= 1.25f * Time::deltaTime;
        SetOpacity(t);
        co_await NextFrame{};
    } while (t > 0);
}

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
