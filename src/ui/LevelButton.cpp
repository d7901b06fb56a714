#include "ui/LevelButton.h"

#include "platform/GameObject.h"

void LevelButton::SetLocked(bool state) {
    if (Image* thumb = ThumbImg.Get()) {
        thumb->enabled = !state;
    }
    if (Image* lock = LockImg.Get()) {
        lock->enabled = state;
    }
    if (Text* label = LevelText.Get()) {
        label->Object().SetActive(!state);
    }
}
