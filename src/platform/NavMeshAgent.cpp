/*
 * Moves the object toward its destination by speed times frame time per tick, keeping its height
 * and turning it to face the way it walks.
 */
#include "platform/NavMeshAgent.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

#include <cmath>

void NavMeshAgent::Tick() {
    if (!destination) {
        return;
    }
    Transform& t = GetTransform();
    const Vec3 to{destination->x - t.position.x, 0, destination->z - t.position.z};
    const float distance = to.Length();
    const float step = speed * Time::deltaTime;
    // Snapping here avoids overshoot, and dividing by a zero distance when already there.
    if (distance <= step) {
        t.position.x = destination->x;
        t.position.z = destination->z;
        destination.reset();
        return;
    }
    t.position += to * (step / distance);
    t.rotation = Quat::AngleAxis(std::atan2(to.x, to.z) * 57.29578f, {0, 1, 0});
}
