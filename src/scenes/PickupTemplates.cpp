/*
 * Describes each kind of pickup as a template: a name and a function that gives a new object its
 * tag, model, trigger, component and sounds. Make builds the six templates with their windows, and
 * AddSpawner hands them to a BonusController on an object of its own. The windows join end to end
 * from 0 to 110, so changing one means moving its neighbours.
 */
#include "scenes/PickupTemplates.h"

#include "bonuses/AcceletateBonus.h"
#include "bonuses/BonusController.h"
#include "bonuses/LifeBonus.h"
#include "bonuses/RandomBonus.h"
#include "bonuses/Score.h"
#include "bonuses/SlowBonus.h"
#include "bonuses/TimeBonus.h"
#include "kinds/PickupKinds.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "presentation/SoundBank.h"

#include <vector>

namespace {
constexpr float kPickupRadius = 0.6f;
constexpr float kPickupReach = 0.6f;

// Each kind plays its own motif with the shared sparkle over it.
template <class Pickup>
Pickup& AddPickup(GameObject& o, PickupKind kind, int from, int to, const ClipRef& motif) {
    o.tag = "BonusTag";
    o.renderer.model = PickupKinds::Of(kind).model;
    o.trigger = TriggerVolume{kPickupRadius, kPickupReach, kPickupReach, Layer::Pickup};
    Pickup& pickup = o.AddComponent<Pickup>();
    pickup.From = from;
    pickup.To = to;
    pickup.applyClip = motif;
    pickup.applyVoiceClip = SoundBank::Shared().pickupShimmer;
    return pickup;
}

template <class Pickup>
Template MakePickup(PickupKind kind, int from, int to, const ClipRef& motif) {
    // The function runs after this call has returned, so it captures its values, the motif
    // included, by copy.
    return MakeTemplate(std::string(PickupKinds::Of(kind).name), [kind, from, to, motif](GameObject& o) {
        AddPickup<Pickup>(o, kind, from, to, motif);
    });
}
}  // namespace

PickupTemplates PickupTemplates::Make() {
    const SoundBank& sounds = SoundBank::Shared();
    PickupTemplates t;
    t.speed = MakePickup<AcceletateBonus>(PickupKind::Speed, 0, 20, sounds.pickupSpeed);
    t.slow = MakePickup<SlowBonus>(PickupKind::Slow, 20, 40, sounds.pickupSlow);
    t.time = MakePickup<TimeBonus>(PickupKind::Time, 40, 60, sounds.pickupTime);
    // This window is 10 wide against 20 for the others: a draw of 65 gives a life, one of 75 a
    // score.
    t.life = MakePickup<LifeBonus>(PickupKind::Life, 60, 70, sounds.pickupLife);
    t.score = MakePickup<Score>(PickupKind::Score, 70, 90, sounds.pickupScore);
    // Lives stay as rare as their narrow window makes them: the gamble never gives one.
    const std::vector<Template> gamble{t.speed, t.slow, t.time, t.score};
    // Built last, because it copies the four finished templates. It skips MakePickup since it must
    // also set the Cache and a second clip.
    t.random =
        MakeTemplate(std::string(PickupKinds::Of(PickupKind::Random).name), [gamble, &sounds](GameObject& o) {
            RandomBonus& pickup = AddPickup<RandomBonus>(o, PickupKind::Random, 90, 110, sounds.pickupRandom);
            pickup.Cache = gamble;
            pickup.addPlayerSlowClip = sounds.playerSlow;
        });
    return t;
}

void PickupTemplates::AddSpawner(Scene& scene) {
    const PickupTemplates t = Make();
    GameObject& spawner = scene.CreateObject("BonusController");
    BonusController& controller = spawner.AddComponent<BonusController>();
    // The list's order is separate from the windows, which travel in each pickup's From and To:
    // time stands before slow here, though its window comes after.
    controller.Cache = {t.speed, t.time, t.slow, t.life, t.score, t.random};
    controller.addBonusClip = SoundBank::Shared().pickupSpawn;
}
