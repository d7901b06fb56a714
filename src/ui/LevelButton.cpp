#include "ui/LevelButton.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/LevelRecords.h"

namespace {
constexpr Color kEarned{0.98f, 0.80f, 0.24f, 1};
constexpr Color kUnearned{1, 1, 1, 0.22f};
}  // namespace

void LevelButton::OnBegin() {
    if (Image* thumb = ThumbImg.Get()) {
        thumb->pixels = thumbnail.Make(GetEngine().assets, LevelNum);
    }
    ShowRecord();
}

void LevelButton::SetLocked(bool state) {
    locked = state;
    if (Image* thumb = ThumbImg.Get()) {
        thumb->enabled = !state;
    }
    if (Image* lock = LockImg.Get()) {
        lock->enabled = state;
    }
    if (Text* label = LevelText.Get()) {
        label->Object().SetActive(!state);
    }
    ShowRecord();
}

// A locked level shows no stars; an open one shows three slots, the earned ones lit.
void LevelButton::ShowRecord() {
    const int stars = LevelRecords::Current().For(LevelNum).stars;
    for (size_t i = 0; i < StarImgs.size(); ++i) {
        if (Image* star = StarImgs[i].Get()) {
            star->enabled = !locked;
            star->color = static_cast<int>(i) < stars ? kEarned : kUnearned;
        }
    }
}
