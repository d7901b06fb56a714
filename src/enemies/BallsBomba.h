#pragma once

#include "enemies/Balls.h"

// A bomb that drops onto the filled ground during play and rolls on it.
class BallsBomba : public Balls {
public:
    bool Falling = false;
    Template explParticle;  // scene

    const char* KindName() const override { return "BallsBomba"; }
    void RunDestrEffect() override;
    void OnBegin() override;
    void Tick() override;
    Vec3 CollisionWithMap(BaseMap& Map) override;

    void NormalizeX();
    void NormalizeZ();

private:
    static float Steepen(float component);
    static bool TurnBack(float& coordinate, float& component, float limit);
};
