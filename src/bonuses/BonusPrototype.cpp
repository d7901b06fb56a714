/*
 * Builds the template at the given position inside the scratch scene and keeps a pointer to its
 * pickup.
 */
#include "bonuses/BonusPrototype.h"

#include "bonuses/Bonus.h"
#include "platform/GameObject.h"

BonusPrototype::BonusPrototype(Engine& engine, const Template& from, const Vec3& position)
    : scratch(engine, "BonusPrototype") {
    if (from) {
        pickup = scratch.Instantiate(from, position).GetComponent<Bonus>();
    }
}
