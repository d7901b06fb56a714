#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"

#include <cstdint>

// The game-over panel. While it is up it keeps a rewarded advertisement loading, checking once a
// second, so the continue offer appears as soon as one is there.
class GameOverDlg : public Component {
public:
    ObjectRef ui;            // scene
    ObjectRef GameOverText;  // scene
    float intTime = 0;
    int32_t attempt = 0;
    // Our own: the rewarded-video button, which hides itself without an ad; each showing offers it again.
    ObjectRef videoButton;  // scene

    void Toggle();
    void OnActivate() override;
    void Tick() override;
};
