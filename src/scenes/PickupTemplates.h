#pragma once

#include "platform/Template.h"

class Scene;

// The pickup templates of a board scene, each with its window in the spawner's draw over [0, 110).
struct PickupTemplates {
    Template speed;
    Template slow;
    Template time;
    Template life;
    Template score;
    Template random;

    static PickupTemplates Make();
    // The spawner of these pickups; the time pickup comes second, as it also serves when time runs low.
    static void AddSpawner(Scene& scene);
};
