#pragma once

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Sequence.h"

#include <string>

// Every scene change fades through black; while it runs the board's actors hold still.
class SceneFader : public Component {
public:
    Ref<Image> Img;                              // scene: full-screen image
    AnimationCurve Curv = SmoothCurve();  // scene: fade progress to opacity
    static inline bool isFading = false;
    // Our own: the scene the latest fade-out leads to; empty while none has been asked for.
    std::string fadingTo;

    // Eases in and out, clear at 0 and black at 1, so a fade neither jumps nor lingers.
    static AnimationCurve SmoothCurve();

    void OnBegin() override;
    void FadeAndChangeScene(const std::string& Scene);

    static void ResetStatics() { isFading = false; }

private:
    void SetOpacity(float t);
    Sequence FadeIn();
    Sequence FadeOut(std::string scene);
};
