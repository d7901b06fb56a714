#pragma once

#include "platform/AudioDevice.h"
#include "platform/Button.h"
#include "services/OfflineAnalytics.h"
#include "support/BoardFixture.h"

#include <string>

class SceneFader;

// A board scene with its panels, analytics recorded, and the panels' buttons pressed by name.
class PanelFixture : public BoardFixture {
protected:
    void SetUp() override;

    GameObject& Named(const std::string& name) const;
    Button& ButtonNamed(const std::string& name) const;
    // Presses the button as a player could: it must be visible and usable.
    void Click(const std::string& name);
    bool Shown(const std::string& panelRoot) const { return Named(panelRoot).IsActive(); }
    int Count(const std::string& event) const;
    SceneFader& Fader() const;
    // Writes the level files of these numbers (the open strip board, optionally with a ball at (50, 40)).
    void WriteLevels(std::initializer_list<int> levels, bool withBall = false);
    // Starts the open strip board as level `level` in its scene, lands the cutter and closes one trail
    // straight up the middle: nothing holds either side, so the whole board fills and the level is won.
    void Win(int level, const std::string& scene);
    // The same on the strip board already in play.
    void WinHere();
    static std::vector<int> StripWithBall();
    // Kills the cutter on its last life and waits for the game-over panel.
    void LoseEveryLife();

    RecordingAudioDevice& Recorder() const { return static_cast<RecordingAudioDevice&>(engine->Audio()); }

    OfflineAnalytics* analytics = nullptr;
};
