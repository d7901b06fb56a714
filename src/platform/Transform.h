#pragma once

#include "platform/ObjectRef.h"
#include "platform/Quat.h"
#include "platform/Vec.h"

#include <vector>

// Position and rotation are in world space; the parent link groups objects (panels, models) so that a
// parent's active flag and destruction reach its children.
struct Transform {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    ObjectRef parent;
    std::vector<ObjectRef> children;
};
