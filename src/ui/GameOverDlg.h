#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/Text.h"

#include <cstdint>

// The game-over panel. While it is up it keeps a rewarded advertisement loading, checking once a
// second, and offers the continue whenever one is loaded.
class GameOverDlg : public Component {
public:
    ObjectRef ui;            // scene
    ObjectRef GameOverText;  // scene
    float intTime = 0;
    int32_t attempt = 0;
    // Our own: the rewarded-video button, and the line that says whether the lives or the clock ran out.
    ObjectRef videoButton;  // scene
    Ref<Text> causeText;    // scene

    void Toggle();
    void OnActivate() override;
    void Tick() override;

private:
    void ShowCause() const;
    void OfferVideo() const;
};
