/*
 * Keeps one wander cycle going at a time: Tick starts GoRandomly when inCourutine is clear, and
 * the sequence holds that flag through its wait until the new destination is set.
 */
#include "enemies/MoveChicken.h"

#include "platform/GameObject.h"
#include "platform/Random.h"

void MoveChicken::OnBegin() {
    _navMeshAgent = Object().GetComponent<NavMeshAgent>();
}

void MoveChicken::Tick() {
    if (!inCourutine) {
        Object().StartSequence(GoRandomly());
    }
}

Sequence MoveChicken::GoRandomly() {
    inCourutine = true;
    co_await Wait{_timeForNewPath};
    GetNewPath();
    inCourutine = false;
}

void MoveChicken::GetNewPath() {
    // Without an agent the cycle goes on but sets no destination.
    if (NavMeshAgent* agent = _navMeshAgent.Get()) {
        agent->SetDestination(GetNewRandomPos());
    }
}

Vec3 MoveChicken::GetNewRandomPos() const {
    const float x = Random::Range(_minX, _maxX);
    const float z = Random::Range(_minZ, _maxZ);
    return {x, 0, z};
}
