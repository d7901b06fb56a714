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

#include <vector>

namespace {
constexpr float kPickupRadius = 0.6f;
constexpr float kPickupReach = 0.6f;

template <class Kind>
Kind& AddPickup(GameObject& o, const char* model, int from, int to) {
    o.tag = "BonusTag";
    o.renderer.model = model;
    o.trigger = TriggerVolume{kPickupRadius, kPickupReach, kPickupReach, Layer::Pickup};
    Kind& pickup = o.AddComponent<Kind>();
    pickup.From = from;
    pickup.To = to;
    return pickup;
}

template <class Kind>
Template MakePickup(const char* name, const char* model, int from, int to) {
    return MakeTemplate(name, [model, from, to](GameObject& o) { AddPickup<Kind>(o, model, from, to); });
}
}  // namespace

PickupTemplates PickupTemplates::Make() {
    PickupTemplates t;
    t.speed = MakePickup<AcceletateBonus>("AcceletateBonus", "pickupSpeed", 0, 20);
    t.slow = MakePickup<SlowBonus>("SlowBonus", "pickupSlow", 20, 40);
    t.time = MakePickup<TimeBonus>("TimeBonus", "pickupTime", 40, 60);
    t.life = MakePickup<LifeBonus>("LifeBonus", "pickupLife", 60, 70);
    t.score = MakePickup<Score>("Score", "pickupScore", 70, 90);
    // Lives stay as rare as their narrow window makes them: the gamble never gives one.
    const std::vector<Template> gamble{t.speed, t.slow, t.time, t.score};
    t.random = MakeTemplate("RandomBonus", [gamble](GameObject& o) {
        AddPickup<RandomBonus>(o, "pickupRandom", 90, 110).Cache = gamble;
    });
    return t;
}

void PickupTemplates::AddSpawner(Scene& scene) {
    const PickupTemplates t = Make();
    GameObject& spawner = scene.CreateObject("BonusController");
    spawner.AddComponent<BonusController>().Cache = {t.speed, t.time, t.slow, t.life, t.score, t.random};
}
