#pragma once

#include "platform/Component.h"

// Reads the sheets and sets the language before the labels of its scene begin; every scene that can be
// the first to show labels holds one.
class Localization : public Component {
public:
    void OnCreate() override;
};
