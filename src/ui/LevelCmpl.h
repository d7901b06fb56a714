#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/Text.h"

#include <string>
#include <vector>

class Star;

// The level-complete panel: the score, and the stars that pop in one after another adding points.
class LevelCmpl : public Component {
public:
    ObjectRef ui;                  // scene
    ObjectRef rateButton;          // scene
    std::vector<Ref<Star>> Stars;  // scene
    Ref<Text> ScoreText;           // scene

    void Toggle(int NumActive);
    void SetupButtons();
    void SetStarsAsDisabled();
    void LogEvent(const std::string& Event);
    void Tick() override;
    // What the first `count` stars add to the score once they have all landed.
    int StarPoints(int count) const;

    // The levels whose completion has an event of its own.
    static bool IsMilestone(int level);

private:
    void LogCompletion();
    void ShowScore();
};
