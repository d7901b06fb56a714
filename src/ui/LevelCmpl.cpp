/*
 * Opens and closes the panel shown when a level is completed, keeps its score label in step with
 * the player's score and starts the stars that were earned. Toggle does both the opening and the
 * closing, going by whether the root object is active now, and sends the completion events on
 * opening only. Tick rewrites the label every frame, so points added after the opening show up
 * too.
 */
#include "ui/LevelCmpl.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "player/Player.h"
#include "ui/LevelManager.h"
#include "ui/Star.h"

#include <algorithm>
#include <array>

bool LevelCmpl::IsMilestone(int level) {
    // Level 20 has no event of its own.
    static constexpr std::array kLevels{2, 5, 10, 15, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90};
    return std::find(kLevels.begin(), kLevels.end(), level) != kLevels.end();
}

void LevelCmpl::LogEvent(const std::string& Event) {
    Analytics::Send(GetEngine().GetAnalytics(), Event);
}

void LevelCmpl::LogCompletion() {
    LogEvent("level_complete");
    LogEvent("level_end");
    if (IsMilestone(LevelManager::CurrentLevel)) {
        LogEvent("completed_" + std::to_string(LevelManager::CurrentLevel) + "_levels");
    }
}

void LevelCmpl::Toggle(int NumActive) {
    GameObject* root = ui.Get();
    if (!root) {
        return;
    }
    const bool show = !root->IsActiveSelf();
    if (show) {
        LogCompletion();
    }
    root->SetActive(show);
    ShowScore();
    for (size_t i = 0; i < Stars.size(); ++i) {
        Star* star = Stars[i].Get();
        if (!star) {
            continue;
        }
        // Every star goes through Disable first, on closing as well. With NumActive 2 and three
        // stars, the first two are then activated with 1 and 2, and the third stays disabled.
        star->Disable();
        if (show && static_cast<int>(i) < NumActive) {
            star->Activate(static_cast<float>(i + 1));
            star->isEnabled = true;
        }
    }
}

void LevelCmpl::SetupButtons() {
    if (GameObject* rate = rateButton.Get()) {
        rate->SetActive(true);
        rate->SetActive(false);
    }
}

void LevelCmpl::SetStarsAsDisabled() {
    for (const Ref<Star>& star : Stars) {
        if (Star* s = star.Get()) {
            s->isEnabled = false;
        }
    }
}

void LevelCmpl::Tick() {
    ShowScore();
}

void LevelCmpl::ShowScore() {
    if (Text* label = ScoreText.Get()) {
        label->text = std::to_string(Player::Score);
    }
}

int LevelCmpl::StarPoints(int count) const {
    int points = 0;
    // A count above the number of stars stops at the last one, and a negative count gives 0.
    for (int i = 0; i < count && i < static_cast<int>(Stars.size()); ++i) {
        if (const Star* star = Stars[static_cast<size_t>(i)].Get()) {
            points += static_cast<int>(star->Score2Add);
        }
    }
    return points;
}
