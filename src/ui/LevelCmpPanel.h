#pragma once

#include "platform/Component.h"

// Marks the level-complete panel's root object.
class LevelCmpPanel : public Component {};
