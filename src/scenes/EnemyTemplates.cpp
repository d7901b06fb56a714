/*
 * Builds one template per enemy kind. AddBall does the setup the kinds share (tag, model, trigger
 * volume, speed, effects and sounds), and the lambdas in Make add what a single kind needs on top.
 * The effect templates come in from outside, so they must be made before the enemies.
 */
#include "scenes/EnemyTemplates.h"

#include "enemies/BallsBomba.h"
#include "enemies/BallsHeavy.h"
#include "enemies/Harvester.h"
#include "enemies/SuperBall.h"
#include "kinds/EnemyKinds.h"
#include "platform/GameObject.h"
#include "presentation/SoundBank.h"
#include "scenes/EffectTemplates.h"
#include "scenes/SceneValues.h"

namespace {
// The model carries the kind's colour, the same on every theme, so the ball needs no material of its own.
template <class Ball>
Ball& AddBall(GameObject& o, EnemyKind kind, float speed, float radius, const EffectTemplates& effects) {
    o.tag = "EnemyTag";
    o.renderer.model = EnemyKinds::Of(kind).model;
    // The scale is the diameter: a radius of 0.5 gives a scale of 1 on each axis.
    o.transform.scale = {radius * 2, radius * 2, radius * 2};
    o.trigger = TriggerVolume{radius, 1, 1, Layer::Enemy};
    Ball& ball = o.AddComponent<Ball>();
    ball.speed = speed;
    ball.Radius = radius;
    ball.enemyObj = &o;
    ball.bonusExplParticle = effects.pickupBurst;
    // The check is made at compile time for each ball type, so a type without this member still
    // compiles and simply gets no debris; destroyWallClip below works the same way.
    if constexpr (requires { ball.MIExpl; }) {
        ball.MIExpl = effects.debris;
    }
    const SoundBank& sounds = SoundBank::Shared();
    ball.hitClip = sounds.ballHit;
    ball.hitWallClip = sounds.wallHit;
    ball.bonusExplClip = sounds.burst;
    if constexpr (requires { ball.destroyWallClip; }) {
        ball.destroyWallClip = sounds.groundBreak;
    }
    return ball;
}
}  // namespace

EnemyTemplates EnemyTemplates::Make(const EffectTemplates& fx) {
    using V = SceneValues;
    EnemyTemplates t;
    // The effects are captured by value, since the lambda is stored in the template and can run
    // after the caller's reference has ended.
    t.ball = MakeTemplate("Enemy", [fx](GameObject& o) {
        AddBall<Balls>(o, EnemyKind::Ball, V::kBallSpeed, V::kBallRadius, fx);
    });
    t.heavy = MakeTemplate("EnemyH", [fx](GameObject& o) {
        AddBall<BallsHeavy>(o, EnemyKind::Heavy, V::kHeavySpeed, V::kHeavyRadius, fx);
    });
    t.super = MakeTemplate("SBall", [fx](GameObject& o) {
        AddBall<SuperBall>(o, EnemyKind::Super, V::kSuperSpeed, V::kSuperRadius, fx);
    });
    t.bomb = MakeTemplate("EnemyB", [fx](GameObject& o) {
        // AddBall returns the concrete type, so a member that only this lambda sets can be
        // assigned directly on the result.
        AddBall<BallsBomba>(o, EnemyKind::Bomb, V::kBombSpeed, V::kBombRadius, fx).explParticle =
            fx.explosion;
    });
    t.harvester = MakeTemplate("EnemyHarvester", [fx](GameObject& o) {
        Harvester& h = AddBall<Harvester>(o, EnemyKind::Harvester, 0, V::kHarvesterTriggerRadius, fx);
        // These lines must follow AddBall, which has just scaled the object to twice the trigger
        // radius and given the trigger a reach of 1; here the model goes back to its own size and
        // the volume gets the harvester's reach.
        o.transform.scale = {1, 1, 1};
        o.trigger = TriggerVolume{V::kHarvesterTriggerRadius, V::kHarvesterTriggerReach,
                                  V::kHarvesterTriggerReach, Layer::Enemy};
        h.Radius = V::kHarvesterTriggerRadius;
        h.tmpClip = SoundBank::Shared().harvesterHit;
        h.destrMapClip = SoundBank::Shared().groundBreak;
    });
    return t;
}
