#pragma once

#include <string>

#include "platform/ObjectRef.h"
#include "platform/Text.h"

// What a panel does to its parts again and again, each part maybe gone with its scene.
class PanelParts {
public:
    static void Show(const ObjectRef& object, bool shown);
    static void SetText(const Ref<Text>& label, const std::string& text);
};
