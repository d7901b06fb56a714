/*
 * Runs two triggers for dropping pickups: a countdown that restarts with each regular drop, and a
 * single drop when the player's time falls below 15. Both draw a spot above the board and end in
 * Spawn. `GenTime` remembers that the low-time drop was used, until OnBegin clears it.
 */
#include "bonuses/BonusController.h"

#include "board/BaseMap.h"
#include "bonuses/Bonus.h"
#include "bonuses/BonusPrototype.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "presentation/AudioManager.h"
#include "ui/SceneFader.h"

namespace {
constexpr float kLowTime = 15;
constexpr float kSpawnHeight = 6;
constexpr size_t kLowTimePickup = 1;
}  // namespace

void BonusController::RemoveAll(Scene& scene) {
    for (GameObject* pickup : scene.FindAllWithTag("BonusTag")) {
        scene.Destroy(*pickup);
    }
}

void BonusController::OnBegin() {
    GenTime = false;
    IsGameCompleted = false;
    RamdomizeTime();
}

void BonusController::Tick() {
    if (BaseMap::StopLogic || IsGameCompleted || SceneFader::isFading) {
        return;
    }
    TimeToBonus -= Time::deltaTime;
    if (Player::TimeLeft < kLowTime && !GenTime) {
        SpawnLowTimePickup();  // the regular timer waits for the next frame
    } else if (TimeToBonus < 0) {
        SpawnRegular();
    }
}

void BonusController::RamdomizeTime() {
    TimeToBonus = static_cast<float>(Random::Range(3, 7));
}

Vec3 BonusController::DrawSpot() {
    const int x = Random::Range(3, 60);
    const int z = Random::Range(3, 44);
    return {static_cast<float>(x), kSpawnHeight, static_cast<float>(z)};
}

bool BonusController::WindowHolds(const Template& pickup, int a) const {
    // The window is stored on the pickup, not on the template, so one is built off the board just
    // to read it. The upper end is excluded: a window of 0 to 20 holds 19 but not 20, so adjoining
    // windows never both match.
    const BonusPrototype prototype(GetEngine(), pickup);
    const Bonus* values = prototype.Pickup();
    return values && values->From <= a && a < values->To;
}

void BonusController::SpawnLowTimePickup() {
    // Set before the size check, so a short `Cache` gives up the drop once instead of trying again
    // every frame.
    GenTime = true;
    const Vec3 at = DrawSpot();
    if (Cache.size() > kLowTimePickup) {
        Spawn(Cache[kLowTimePickup], at);
    }
}

void BonusController::SpawnRegular() {
    // The timer restarts before the draw, so a number that no window holds drops nothing and still
    // costs a full wait. If windows overlap, every match is spawned at the same spot.
    RamdomizeTime();
    const Vec3 at = DrawSpot();
    const int a = Random::Range(0, 110);
    for (const Template& pickup : Cache) {
        if (WindowHolds(pickup, a)) {
            Spawn(pickup, at);
        }
    }
}

void BonusController::Spawn(const Template& pickup, const Vec3& at) {
    // An empty entry also stays silent, as the clip is played only for a real drop.
    if (!pickup) {
        return;
    }
    AudioManager::Play(addBonusClip, at);
    GetScene().Instantiate(pickup, at);
}
