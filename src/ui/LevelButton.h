#pragma once

#include <array>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Vec.h"
#include "ui/LevelThumbnail.h"

// One level's button on the level-select screen.
class LevelButton : public Component {
public:
    Ref<Text> LevelText;
    int32_t LevelNum = 0;
    Ref<Image> ThumbImg;
    Ref<Image> LockImg;
    std::array<Ref<Image>, 3> StarImgs;  // scene: lit up to the best stars earned on the level
    LevelThumbnail thumbnail;            // scene: how the level file is painted onto ThumbImg
    ClipRef refusedClip;                 // scene: what a press on the locked level sounds like

    // Paints the level's picture and shows its record; LevelNum is set by then.
    void OnBegin() override;
    void SetLocked(bool state);
    // Lights the stars of the level's record, as it stands now.
    void ShowRecord();
    // A press while locked: the tile shakes its head and a bump sounds.
    void Refuse();
    // How far the shake moves the tile now, in reference pixels.
    Vec2 ShakeOffset() const;
    void Tick() override;

private:
    bool locked = false;
    float shakeLeft = 0;  // seconds
};
