#pragma once

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

// One level's button on the level-select screen.
class LevelButton : public Component {
public:
    Ref<Text> LevelText;
    int32_t LevelNum = 0;
    Ref<Image> ThumbImg;
    Ref<Image> LockImg;

    void SetLocked(bool state);
};
