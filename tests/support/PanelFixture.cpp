/*
 * Finds panels and buttons by object name in the active scene, and plays a board through to a win
 * or a loss. Click goes through ButtonNamed and Named, so a wrong name fails the test with that
 * name. Waits for the game are capped in frames, so a state that never comes fails the test
 * instead of hanging it.
 */
#include "support/PanelFixture.h"

#include "platform/Scene.h"
#include "platform/TextFile.h"
#include "ui/LevelManager.h"
#include "ui/SceneFader.h"

#include <algorithm>

void PanelFixture::SetUp() {
    BoardFixture::SetUp();
    auto recorder = std::make_unique<OfflineAnalytics>(std::nullopt);
    // The plain pointer is taken before the move hands the recorder to the engine, and is valid
    // only while the engine keeps it.
    analytics = recorder.get();
    engine->SetAnalytics(std::move(recorder));
}

GameObject& PanelFixture::Named(const std::string& name) const {
    GameObject* o = engine->ActiveScene()->Find(name);
    if (!o) {
        // ASSERT macros need a void function, so this one records the failure and leaves by
        // throwing.
        ADD_FAILURE() << "no object named " << name;
        throw std::runtime_error(name);
    }
    return *o;
}

Button& PanelFixture::ButtonNamed(const std::string& name) const {
    Button* button = Named(name).GetComponent<Button>();
    if (!button) {
        ADD_FAILURE() << name << " is no button";
        throw std::runtime_error(name);
    }
    return *button;
}

void PanelFixture::Click(const std::string& name) {
    Button& button = ButtonNamed(name);
    ASSERT_TRUE(button.Object().IsActive()) << name << " is hidden";
    ASSERT_TRUE(button.interactable) << name << " is locked";
    button.Click();
}

int PanelFixture::Count(const std::string& event) const {
    return static_cast<int>(std::ranges::count(analytics->Events(), event));
}

SceneFader& PanelFixture::Fader() const {
    return *Named("SceneFader").GetComponent<SceneFader>();
}

std::vector<int> PanelFixture::StripWithBall() {
    std::vector<int> codes = StripLevel();
    Put(codes, 50, 40, 2);
    return codes;
}

void PanelFixture::WriteLevels(std::initializer_list<int> levels, bool withBall) {
    std::filesystem::create_directories(dir / "Levels");
    for (const int level : levels) {
        ASSERT_TRUE(
            TextFile::WriteAtomically(LevelPath(level), ToJson(withBall ? StripWithBall() : StripLevel())));
    }
}

void PanelFixture::Win(int level, const std::string& scene) {
    WriteLevels({level});
    LevelManager::CurrentLevel = level;
    ASSERT_TRUE(engine->StartScene(scene));
    WinHere();
}

void PanelFixture::WinHere() {
    // 90 frames, 1.5 seconds, let the cutter land before it is given a move.
    Step(90);
    Cutter().AcceptMoveCmd("Up");
    for (int frame = 0; frame < 400 && !Map().isLevelCompl; ++frame) {
        Step(1);
    }
    ASSERT_TRUE(Map().isLevelCompl);
}

void PanelFixture::LoseEveryLife() {
    // Set before the death, so that this one takes the last life.
    Cutter().Lifes = 1;
    Cutter().OnPlayerDie();
    // Shown throws when the object is missing, so the panel must exist, hidden, from the first
    // pass.
    for (int frame = 0; frame < 300 && !Shown("GameOverPanel"); ++frame) {
        Step(1);
    }
    ASSERT_TRUE(Shown("GameOverPanel"));
}
