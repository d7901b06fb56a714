#pragma once

#include "enemies/Balls.h"

// A bomb that drops onto the filled ground during play and rolls on it.
class BallsBomba : public Balls {
public:
    static constexpr float kDropHeight = 12;
    static constexpr float kRollHeight = 3;

    bool Falling = false;
    Template explParticle;  // scene

    const char* KindName() const override { return "BallsBomba"; }
    void RunDestrEffect() override;
    void OnBegin() override;
    void Tick() override;
    Vec3 CollisionWithMap(BaseMap& Map) override;

    // How much of its fall a bomb has behind it: 0 where it is dropped, 1 once it rolls.
    float Fallen() const;

    void NormalizeX();
    void NormalizeZ();

private:
    static float Steepen(float component);
    static bool TurnBack(float& coordinate, float& component, float limit);
};
