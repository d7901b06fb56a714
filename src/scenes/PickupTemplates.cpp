#include "scenes/PickupTemplates.h"

#include "bonuses/AcceletateBonus.h"
#include "bonuses/BonusController.h"
#include "bonuses/LifeBonus.h"
#include "bonuses/RandomBonus.h"
#include "bonuses/Score.h"
#include "bonuses/SlowBonus.h"
#include "bonuses/TimeBonus.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "presentation/SoundBank.h"

#include <vector>

namespace {
constexpr float kPickupRadius = 0.6f;
constexpr float kPickupReach = 0.6f;

// Each kind plays its own motif with the shared sparkle over it.
template <class Kind>
Kind& AddPickup(GameObject& o, const char* model, int from, int to, const ClipRef& motif) {
    o.tag = "BonusTag";
    o.renderer.model = model;
    o.trigger = TriggerVolume{kPickupRadius, kPickupReach, kPickupReach, Layer::Pickup};
    Kind& pickup = o.AddComponent<Kind>();
    pickup.From = from;
    pickup.To = to;
    pickup.applyClip = motif;
    pickup.applyVoiceClip = SoundBank::Shared().pickupShimmer;
    return pickup;
}

template <class Kind>
Template MakePickup(const char* name, const char* model, int from, int to, const ClipRef& motif) {
    return MakeTemplate(name, [model, from, to, motif](GameObject& o) {
        AddPickup<Kind>(o, model, from, to, motif);
    });
}
}  // namespace

PickupTemplates PickupTemplates::Make() {
    const SoundBank& sounds = SoundBank::Shared();
    PickupTemplates t;
    t.speed = MakePickup<AcceletateBonus>("AcceletateBonus", "pickupSpeed", 0, 20, sounds.pickupSpeed);
    t.slow = MakePickup<SlowBonus>("SlowBonus", "pickupSlow", 20, 40, sounds.pickupSlow);
    t.time = MakePickup<TimeBonus>("TimeBonus", "pickupTime", 40, 60, sounds.pickupTime);
    t.life = MakePickup<LifeBonus>("LifeBonus", "pickupLife", 60, 70, sounds.pickupLife);
    t.score = MakePickup<Score>("Score", "pickupScore", 70, 90, sounds.pickupScore);
    // Lives stay as rare as their narrow window makes them: the gamble never gives one.
    const std::vector<Template> gamble{t.speed, t.slow, t.time, t.score};
    t.random = MakeTemplate("RandomBonus", [gamble, &sounds](GameObject& o) {
        RandomBonus& pickup = AddPickup<RandomBonus>(o, "pickupRandom", 90, 110, sounds.pickupRandom);
        pickup.Cache = gamble;
        pickup.addPlayerSlowClip = sounds.playerSlow;
    });
    return t;
}

void PickupTemplates::AddSpawner(Scene& scene) {
    const PickupTemplates t = Make();
    GameObject& spawner = scene.CreateObject("BonusController");
    BonusController& controller = spawner.AddComponent<BonusController>();
    controller.Cache = {t.speed, t.time, t.slow, t.life, t.score, t.random};
    controller.addBonusClip = SoundBank::Shared().pickupSpawn;
}
