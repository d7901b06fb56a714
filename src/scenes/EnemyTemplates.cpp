#include "scenes/EnemyTemplates.h"

#include "enemies/BallsBomba.h"
#include "enemies/BallsHeavy.h"
#include "enemies/Harvester.h"
#include "enemies/SuperBall.h"
#include "platform/GameObject.h"
#include "presentation/SoundBank.h"
#include "scenes/EffectTemplates.h"
#include "scenes/SceneValues.h"

namespace {
template <class Kind>
Kind& AddBall(GameObject& o, const char* model, float speed, float radius, const std::vector<MaterialRef>& mat,
              const EffectTemplates& effects) {
    o.tag = "EnemyTag";
    o.renderer.model = model;
    o.transform.scale = {radius * 2, radius * 2, radius * 2};
    o.trigger = TriggerVolume{radius, 1, 1, Layer::Enemy};
    Kind& ball = o.AddComponent<Kind>();
    ball.speed = speed;
    ball.Radius = radius;
    ball.Mat = mat;
    ball.enemyObj = &o;
    ball.bonusExplParticle = effects.pickupBurst;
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

EnemyTemplates EnemyTemplates::Make(const std::vector<MaterialRef>& colours, const EffectTemplates& fx) {
    using V = SceneValues;
    EnemyTemplates t;
    t.ball = MakeTemplate("Enemy", [colours, fx](GameObject& o) {
        AddBall<Balls>(o, "ball", V::kBallSpeed, V::kBallRadius, colours, fx);
    });
    t.heavy = MakeTemplate("EnemyH", [colours, fx](GameObject& o) {
        AddBall<BallsHeavy>(o, "heavyBall", V::kHeavySpeed, V::kHeavyRadius, colours, fx);
    });
    t.super = MakeTemplate("SBall", [colours, fx](GameObject& o) {
        AddBall<SuperBall>(o, "superBall", V::kSuperSpeed, V::kSuperRadius, colours, fx);
    });
    t.bomb = MakeTemplate("EnemyB", [fx](GameObject& o) {
        AddBall<BallsBomba>(o, "bomb", V::kBombSpeed, V::kBombRadius, {}, fx).explParticle = fx.explosion;
    });
    t.harvester = MakeTemplate("EnemyHarvester", [fx](GameObject& o) {
        Harvester& h = AddBall<Harvester>(o, "harvester", 0, V::kHarvesterTriggerRadius, {}, fx);
        o.transform.scale = {1, 1, 1};
        o.trigger = TriggerVolume{V::kHarvesterTriggerRadius, V::kHarvesterTriggerReach,
                                  V::kHarvesterTriggerReach, Layer::Enemy};
        h.Radius = V::kHarvesterTriggerRadius;
        h.tmpClip = SoundBank::Shared().harvesterHit;
        h.destrMapClip = SoundBank::Shared().groundBreak;
    });
    return t;
}
