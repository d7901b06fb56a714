#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

#include <optional>

// Walks its object straight toward a destination on the ground plane at a walking speed. The board's
// surroundings are open ground, so there is nothing to steer around.
class NavMeshAgent : public Component {
public:
    float speed = 1.5f;

    void SetDestination(const Vec3& target) { destination = target; }
    const std::optional<Vec3>& Destination() const { return destination; }
    void Tick() override;

private:
    std::optional<Vec3> destination;
};
