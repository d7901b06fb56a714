/*
 * Shows a level's thumbnail, lock and earned stars, and shakes when the level is refused.
 * `SetLocked` and `OnBegin` both end in `ShowRecord`, so the stars follow the lock whichever runs
 * first. `Refuse` starts a countdown that `Tick` runs down and `ShakeOffset` turns into a sideways
 * shift.
 */
#include "ui/LevelButton.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "presentation/AudioManager.h"
#include "ui/LevelRecords.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr Color kEarned{0.98f, 0.80f, 0.24f, 1};
constexpr Color kUnearned{1, 1, 1, 0.22f};
constexpr float kLockedNumberAlpha = 0.55f;  // readable, yet plainly not open
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeWidth = 6;  // reference pixels
constexpr float kShakesPerSecond = 10;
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
        label->color.a = state ? kLockedNumberAlpha : 1;
    }
    ShowRecord();
}

void LevelButton::Refuse() {
    // A second refusal during a shake starts it again at full width.
    shakeLeft = kShakeSeconds;
    AudioManager::Play(refusedClip, GetTransform().position);
}

Vec2 LevelButton::ShakeOffset() const {
    if (shakeLeft <= 0) {
        return {};
    }
    // 0.4 seconds at 10 a second makes four full swings, their reach shrinking evenly: 3 pixels at
    // half time.
    const float phase = (kShakeSeconds - shakeLeft) * kShakesPerSecond * 2 * std::numbers::pi_v<float>;
    return {kShakeWidth * (shakeLeft / kShakeSeconds) * std::sin(phase), 0};
}

void LevelButton::Tick() {
    // Unscaled time keeps the shake's length independent of `timeScale`.
    shakeLeft = std::max(0.0f, shakeLeft - Time::unscaledDeltaTime);
}

// A locked level shows no stars; an open one shows three slots, the earned ones lit.
void LevelButton::ShowRecord() {
    const int stars = LevelRecords::Current().For(LevelNum).stars;
    for (size_t i = 0; i < StarImgs.size(); ++i) {
        if (Image* star = StarImgs[i].Get()) {
            star->enabled = !locked;
            // With 2 stars, slots 0 and 1 light up and slot 2 stays faint.
            star->color = static_cast<int>(i) < stars ? kEarned : kUnearned;
        }
    }
}
