#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Template.h"
#include "platform/Vec.h"

#include <vector>

// Base of every enemy on the board.
class Balls : public Component {
public:
    bool RemoveOnPlayerDie = false;
    std::vector<MaterialRef> Mat;  // scene
    ObjectRef enemyObj;            // scene: the visible body
    float Radius = 0.8f;           // scene
    Vec3 velocity;
    float speed = 7;  // scene
    bool affectFilling = true;
    Vec3 oldPos;
    int CollisionID = 0;
    ClipRef hitClip;             // scene
    ClipRef hitWallClip;         // scene
    Template bonusExplParticle;  // scene
    ClipRef bonusExplClip;       // scene
    bool InfinitMass = false;

    // The class name, as the simulation reports it.
    virtual const char* KindName() const { return "Balls"; }
    virtual void RunDestrEffect() {}
    virtual void OnCollision() {}

    void InitOldPos(const Vec3& pos) { oldPos = pos; }
    void InitMaterial(int LevIndex);
};
