/*
 * Runs each star through waiting, popping in and resting, all told by numStart, t and done.
 * Activate resets them, Tick moves them on, and Land adds the points exactly once.
 */
#include "ui/Star.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "presentation/AudioManager.h"

#include <string>

void Star::Activate(float stTime) {
    SetScale(0);
    t = 0;
    done = false;
    numStart = stTime;
    isEnabled = true;
    // A longer wait is worth more: a start of 1 gives 200 points, 2 gives 300.
    Score2Add = stTime * 100 + 100;
    ShowPoints("");
}

void Star::Disable() {
    isEnabled = false;
    SetScale(0);
    ShowPoints("");
}

void Star::Tick() {
    if (!isEnabled) {
        return;
    }
    if (!done) {
        const float dt = Time::deltaTime;
        // Counted down at 3 a second, so a start of 1.5 waits half a second.
        numStart -= 3 * dt;
        if (numStart < 0) {
            t += 3 * dt;
            if (t > 1) {
                Land();
            }
        }
    }
    SetScale(Curve(t));
}

float Star::CurrentScale() const {
    return GetTransform().scale.x;
}

void Star::Land() {
    // Pinned, as a frame ending at 1.05 would leave the star at a scale of about 0.89.
    t = 1;
    done = true;
    const int points = static_cast<int>(Score2Add);
    Player::Score += points;
    AudioManager::Play(earnStar_Clip, {0, 32, 0});
    ShowPoints("+" + std::to_string(points));
}

void Star::SetScale(float s) {
    GetTransform().scale = {s, s, s};
    if (Image* image = picture.Get()) {
        image->rect.size = fullSize * s;
    }
}

void Star::ShowPoints(const std::string& text) {
    if (Text* label = PointsText.Get()) {
        label->text = text;
    }
}
