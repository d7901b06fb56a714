#pragma once

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/PlayState.h"
#include "platform/Sequence.h"

#include <string>

// Every scene change fades through black; while it runs the board's actors hold still.
class SceneFader : public Component {
    struct PlayPart {
        bool isFading = false;
    };

public:
    Ref<Image> Img;                              // scene: full-screen image
    AnimationCurve Curv = SmoothCurve();  // scene: fade progress to opacity
    static inline PlayField<&PlayPart::isFading> isFading;
    // Our own: the scene the latest fade-out leads to; empty while none has been asked for.
    std::string fadingTo;

    // Eases in and out, clear at 0 and black at 1, so a fade neither jumps nor lingers.
    static AnimationCurve SmoothCurve();

    void OnBegin() override;
    void FadeAndChangeScene(const std::string& Scene);

private:
    void SetOpacity(float t);
    Sequence FadeIn();
    Sequence FadeOut(std::string scene);
};
