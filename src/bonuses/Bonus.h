#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"

class BaseMap;

// A pickup on the board: it drops, spins and pulses, and settles over the ground. The kinds add the effect.
class Bonus : public Component {
public:
    Ref<BaseMap> Map;
    int From = 0;            // scene: this template is drawn when From <= a < To
    int To = 0;              // scene
    ClipRef applyClip;       // scene
    ClipRef applyVoiceClip;  // scene
    float Scale = 1;
    float Sign = 1;

    void OnBegin() override;
    virtual void Get() {}
    void Tick() override;
    void Destroy();

    // Whether a non-empty cell's centre lies closer than 1.5 to (x, 1, z). Only the cells around the point
    // can, so only they are looked at.
    static bool HasGroundNear(const BaseMap& map, float x, float z);

protected:
    // The cutter takes a pickup only while it is idle or moving.
    static bool CanBeTakenBy(const GameObject& other);
    void PlayApplyClips() const;

private:
    void Spin(float dt);
    void Pulse(float dt);
    void Settle();
};
