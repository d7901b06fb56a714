#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Vec.h"

#include <string>

// One star of the level-complete panel: it waits, pops in along a Bezier curve that overshoots,
// and adds its points to the score when it lands.
class Star : public Component {
public:
    float t = 0;
    bool done = false;
    float numStart = 0;
    bool isEnabled = false;
    float Score2Add = 0;
    ClipRef earnStar_Clip;  // scene

    // Our own: the picture that grows with the star, its size at scale 1, and a label showing the
    // points once they are added.
    Ref<Image> picture;     // scene
    Vec2 fullSize{96, 96};  // scene
    Ref<Text> PointsText;   // scene

    void Activate(float stTime);
    void Disable();
    void Tick() override;

    // The star's uniform scale: 0 from 0 over the control value 2 to 1.
    static float Curve(float t) { return 4 * t - 3 * t * t; }
    float CurrentScale() const;

private:
    void SetScale(float s);
    void Land();
    void ShowPoints(const std::string& text);
};
