#pragma once

#include "platform/Template.h"

struct EffectTemplates;

// The enemy templates of a board scene, with each kind's scene values.
struct EnemyTemplates {
    Template ball;
    Template heavy;
    Template bomb;
    Template harvester;
    Template super;

    static EnemyTemplates Make(const EffectTemplates& effects);
};
