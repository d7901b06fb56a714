#pragma once

#include "platform/Material.h"
#include "platform/Template.h"

#include <vector>

struct EffectTemplates;

// The enemy templates of a board scene, with each kind's scene values.
struct EnemyTemplates {
    Template ball;
    Template heavy;
    Template bomb;
    Template harvester;
    Template super;

    static EnemyTemplates Make(const std::vector<MaterialRef>& ballColours, const EffectTemplates& effects);
};
