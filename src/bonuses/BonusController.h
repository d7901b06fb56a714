#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/PlayState.h"
#include "platform/Template.h"
#include "platform/Vec.h"

#include <vector>

// Drops the pickups onto the board: one every few seconds, and one time pickup when the clock runs low.
class BonusController : public Component {
    struct PlayPart {
        bool IsGameCompleted = false;
    };

public:
    std::vector<Template> Cache;  // scene: the pickups; index 1 is also the low-time pickup
    bool GenTime = false;
    float TimeToBonus = 0;
    static inline PlayField<&PlayPart::IsGameCompleted> IsGameCompleted;
    ClipRef addBonusClip;  // scene

    static void RemoveAll(Scene& scene);

    void OnBegin() override;
    void Tick() override;
    void RamdomizeTime();

private:
    static Vec3 DrawSpot();
    bool WindowHolds(const Template& pickup, int a) const;
    void SpawnLowTimePickup();
    void SpawnRegular();
    void Spawn(const Template& pickup, const Vec3& at);
};
