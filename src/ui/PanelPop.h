#pragma once

#include "platform/Component.h"
#include "platform/Widget.h"

#include <vector>

// A panel's short scale-in: each time it is shown its widgets grow from a little under full size about
// the screen's centre. It runs on unscaled time, as a pausing panel stops the game's clock.
class PanelPop : public Component {
public:
    float duration = 0.18f;   // scene
    float fromScale = 0.85f;  // scene

    void OnActivate() override;
    void Tick() override;

    float CurrentScale() const;

private:
    struct Rest {
        Ref<Widget> widget;
        UiRect rect;
        float fontSize;
    };
    void CaptureOnce();
    void Apply(float s);

    std::vector<Rest> rest;
    bool captured = false;
    float elapsed = 0;
};
