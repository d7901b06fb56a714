#pragma once

#include "bonuses/Bonus.h"
#include "platform/Template.h"

#include <vector>

// A gamble: the cutter slowed, the camera tilted, or the effect of one of four other pickups.
class RandomBonus : public Bonus {
public:
    std::vector<Template> Cache;  // scene: four pickups whose effect it can give; an entry may be empty
    ClipRef addPlayerSlowClip;    // scene

    void OnTouch(GameObject& other) override;

private:
    void DrawEffect();
    void ApplyCached(const Template& kind) const;
};
