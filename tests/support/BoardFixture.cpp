/*
 * Runs a real engine on a level that the test writes into its own temporary directory. Start turns
 * the codes into JSON and passes them to StartText, which writes the level file, sets the current
 * level and starts the scene; Step then advances it frame by frame. Map and Cutter look in the
 * active scene on each call, so they follow a scene change but need a scene in play.
 */
#include "support/BoardFixture.h"

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/TextFile.h"
#include "scenes/GameScenes.h"
#include "services/LocalizationReader.h"
#include "ui/LevelManager.h"

#include <cstdlib>

namespace fs = std::filesystem;

void BoardFixture::SetUp() {
    // The reader is shared by the whole process, so it is reset before and after each test to keep
    // one test's texts out of the next.
    LocalizationReader::Shared().Reset();
    engine = std::make_unique<Engine>();
    Random::Seed(1);
    engine->assets = Assets(dir);
    // The shipped sheets, so the board's labels read as the game shows them.
    fs::copy(fs::path(VELNA_SOURCE_ASSETS) / "Localization", dir / "Localization");
    engine->prefs.SetInt("ShowHelp", 1);  // a returning player: the first-run help would pause every test
    GameScenes::RegisterAll(*engine);
}

void BoardFixture::TearDown() {
    engine.reset();
    LocalizationReader::Shared().Reset();
}

std::vector<int> BoardFixture::StripLevel() {
    // Codes run column by column: cell (x, y) sits at x * 48 + y, so (40, 30) is entry 1950.
    std::vector<int> codes(static_cast<size_t>(kW * kH), 0);
    for (int x = 0; x < kW; ++x) {
        for (int y = 0; y < kH; ++y) {
            // Fills columns 0-2 and 61-63 and rows 0-2 and 45-47, leaving 58 by 42 open cells.
            if (x < 3 || x > 60 || y < 3 || y > 44) {
                Put(codes, x, y, 1);
            }
        }
    }
    return codes;
}

std::string BoardFixture::ToJson(const std::vector<int>& codes) {
    std::string text = "{\"data\":[";
    for (size_t i = 0; i < codes.size(); ++i) {
        text += (i ? "," : "") + std::to_string(codes[i]);
    }
    return text + "]}";
}

fs::path BoardFixture::LevelPath(int level) const {
    return dir / "Levels" / (std::to_string(level) + ".json");
}

void BoardFixture::Start(const std::vector<int>& codes, int level, const std::string& scene) {
    StartText(ToJson(codes), level, scene);
}

void BoardFixture::StartText(const std::string& text, int level, const std::string& scene) {
    fs::create_directories(dir / "Levels");
    ASSERT_TRUE(TextFile::WriteAtomically(LevelPath(level), text));
    LevelManager::CurrentLevel = level;
    ASSERT_TRUE(engine->StartScene(scene));
}

void BoardFixture::StartLanded(const std::vector<int>& codes) {
    Start(codes);
    // 80 frames at the default step are about 1.3 seconds; the check below proves that the drop is
    // over by then.
    Step(80);
    ASSERT_EQ(Player::State, Player::cmIdle);
}

void BoardFixture::StartShipped(int level) {
    engine->assets = Assets(VELNA_SOURCE_ASSETS);
    LevelManager::CurrentLevel = level;
    ASSERT_TRUE(engine->StartScene(LevelManager::SceneForLevel(level)));
}

void BoardFixture::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        engine->Step(dt);
    }
}

BaseMap& BoardFixture::Map() const {
    return *engine->ActiveScene()->FindComponentWithTag<BaseMap>("MapTag");
}

Player& BoardFixture::Cutter() const {
    return *engine->ActiveScene()->FindComponentWithTag<Player>("Player");
}
