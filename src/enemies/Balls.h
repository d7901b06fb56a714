#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Template.h"
#include "platform/Vec.h"

#include <vector>

class BaseMap;

// Base of every enemy on the board: straight-line travel and reflection off grid cells.
class Balls : public Component {
public:
    static inline const Vec3 kNoHit{-1, -1, -1};
    // The least share of a ball's heading into a cell that sounds as a hit: less is a graze or a push-out.
    static constexpr float kMinImpact = 0.2f;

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
    void OnBegin() override;
    void Tick() override;
    // Reflects off the collision grid; the last contact point with y = 1, or kNoHit.
    virtual Vec3 CollisionWithMap(BaseMap& Map);
    // The reflection tests over one block of cells, x-major; CollisionWithMap scans only the cells near
    // the ball, which gives the same result as scanning the whole board.
    Vec3 ReflectOverCells(const BaseMap& Map, int i0, int i1, int j0, int j1);
    virtual void OnCollision() {}

    void OnTouch(GameObject& other) override;

    void InitOldPos(const Vec3& pos) { oldPos = pos; }
    void InitMaterial(int LevIndex);
    void HitRightSide();
    void HitLeftSide();
    void HitUpSide();
    void HitBottomSide();
    void InvertVelX() { velocity.x = -velocity.x; }
    void InvertVelY() { velocity.z = -velocity.z; }
    void LookAt(const Vec3& lookPoint);

    bool SphereToSphereCollision(const Balls& obj) const;
    void OnCollisionWithBall(Balls& circle2);
    static bool LineSegmentsIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec3 p4, Vec2& intersection);

protected:
    void ApplyOrientation();
    Vec3 Position() const;
    void SetPosition(const Vec3& p);

private:
    static float StartComponent();
};
