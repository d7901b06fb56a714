#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/Vec.h"

// A plainer follow camera: half the cutter's sideways and depth motion, no sway.
class GameCamera : public Component {
public:
    ObjectRef Torvik;  // scene
    Vec3 offset;       // scene
    float smoothSpeed = 0.125f;

    void Tick() override;
};
