/*
 * Counts the player's idle time on level select, then lets a bot play a game on a second engine
 * behind that screen. Update drives it: it starts a demo, plays the frames real time owes it and
 * replaces it once its level has ended and lingered. Player input drops the demo and restarts the
 * count. Some game state is global to both games, so the code here enters a SideGameScope before
 * it touches the demo's engine.
 */
#include "app/AttractMode.h"

#include "app/GameSetup.h"
#include "app/SideGameScope.h"
#include "board/BaseMap.h"
#include "bot/BotPlayer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "player/Player.h"
#include "scenes/LevelSelectScene.h"
#include "services/LanguageChoice.h"
#include "services/LocalizationReader.h"

#include <array>
#include <sstream>

namespace {
constexpr std::array<int, 3> kDemoLevels{21, 16, 17};  // meadow, desert, winter: busy, and the bot wins them
constexpr unsigned kFirstSeed = 7;
constexpr int kMostFramesAtOnce = 8;

Prefs DemoProfile() {
    Prefs prefs;
    prefs.SetInt("ShowHelp", 1);
    return prefs;
}

// Won, lost, or no board at all; read with the demo's state in place.
bool LevelOver(const Engine& demo) {
    const Scene* scene = demo.ActiveScene();
    const BaseMap* map = scene ? scene->FindComponentWithTag<BaseMap>("MapTag") : nullptr;
    return !map || map->isLevelCompl || Player::State == Player::cmGameOverPrepare ||
           Player::State == Player::cmGameOver;
}
}  // namespace

struct AttractMode::Demo {
    Demo() = default;
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;
    ~Demo() {
        // The engine is reset by hand inside the scope; left to the member's own destructor, it
        // would go after the scope had closed.
        const SideGameScope inside(*engine);  // its objects go quietly
        engine.reset();
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    BotPlayer bot{kDemoFrame};
    float owed = 0;  // real time the demo has still to play
    float played = 0;
    float sinceEnd = -1;  // below 0 while its level goes on
};

AttractMode::AttractMode(Engine& g) : game(g) {}

AttractMode::~AttractMode() = default;

int AttractMode::LevelFor(int demoNumber) {
    // Demos 0, 1, 2 and 3 play levels 21, 16, 17 and 21 again.
    return kDemoLevels[static_cast<size_t>(demoNumber) % kDemoLevels.size()];
}

bool AttractMode::OnPlayerInput() {
    idle = 0;
    // Without a demo the input has only restarted the idle count, and false lets it go on to the
    // game.
    if (!demo) {
        return false;
    }
    demo.reset();
    SeeThrough(false);
    return true;
}

void AttractMode::CatchInput() {
    // HasNews comes first, since OnPlayerInput restarts the idle count: called on a step without
    // input, it would keep a demo from ever starting.
    if (game.input.HasNews() && OnPlayerInput()) {
        game.input.Withhold();
    }
}

void AttractMode::Update(float realSeconds) {
    if (!OnLevelSelect()) {
        idle = 0;
        demo.reset();  // the screen it played behind is gone, and its look with it
        return;
    }
    if (demo) {
        if (PlayFrames(realSeconds)) {
            // The finished demo goes before the next is made; assigning over it would keep both
            // engines alive during the setup.
            demo.reset();
            Start();
        }
        return;
    }
    idle += realSeconds;
    if (idle >= kIdleSeconds) {
        idle = 0;
        Start();
    }
}

void AttractMode::DrawScene(const Scene& scene, const std::function<void(const Scene&)>& draw) {
    if (demo) {
        WithDemo([&draw](const Engine& demoEngine) { draw(*demoEngine.ActiveScene()); });
    } else {
        const PlayState::Scope inside(game.State());
        draw(scene);
    }
}

void AttractMode::WithDemo(const std::function<void(const Engine& demo)>& use) {
    if (demo) {
        const SideGameScope inside(*demo->engine);
        use(*demo->engine);
    }
}

bool AttractMode::OnLevelSelect() const {
    const Scene* scene = game.ActiveScene();
    // An ad over the screen counts as having left level select, so it restarts the idle count and
    // ends a running demo.
    const bool covered = game.GetAds() && game.GetAds()->CoversScreen();
    return scene && scene->Name() == LevelSelectScene::kName && !covered;
}

void AttractMode::Start() {
    demo = MakeDemo(LevelFor(played), kFirstSeed + static_cast<unsigned>(played));
    // Counted even when no demo could be made, so the next try, after another 30 idle seconds,
    // takes the next level and seed and not the same ones.
    ++played;
    SeeThrough(demo != nullptr);
}

std::unique_ptr<AttractMode::Demo> AttractMode::MakeDemo(int level, unsigned seed) const {
    const PlayState::Scope outside(game.State());  // in play again once the demo is made
    auto made = std::make_unique<Demo>();
    const SideGameScope inside(*made->engine);
    LanguageChoice::UseCommandLine(LocalizationReader::Shared().Language());  // the player's language
    made->engine->assets = Assets(game.assets.Root());
    GameSetup::ConfigurePlay(*made->engine, seed, DemoProfile(), {});
    std::ostringstream err;
    if (GameSetup::StartScene(*made->engine, level, {}, err) != GameSetup::kExitOk) {
        Log::Warning("no demo: level " + std::to_string(level) + " does not start");
        return nullptr;
    }
    return made;
}

bool AttractMode::PlayFrames(float realSeconds) {
    const SideGameScope inside(*demo->engine);
    Demo& d = *demo;
    d.owed += realSeconds;
    // A frame of 0.11 s owes six demo frames and leaves about 0.01 s for the next call. A stall of
    // 0.5 s owes about 30, of which eight are played.
    for (int i = 0; d.owed >= kDemoFrame && i < kMostFramesAtOnce; ++i) {
        d.bot.Play(*d.engine);
        d.engine->Step(kDemoFrame);
        d.owed -= kDemoFrame;
        d.played += kDemoFrame;
        // After the end the game keeps stepping while this counts up, and the level is not tested
        // again. Reaching the longest demo time starts the same count as a win or a loss.
        if (d.sinceEnd >= 0) {
            d.sinceEnd += kDemoFrame;
        } else if (LevelOver(*d.engine) || d.played >= kLongestDemoSeconds) {
            d.sinceEnd = 0;
        }
    }
    if (d.owed >= kDemoFrame) {
        d.owed = 0;  // a long stall is skipped, not caught up
    }
    return d.sinceEnd >= kLingerSeconds;
}

void AttractMode::SeeThrough(bool shown) const {
    if (OnLevelSelect()) {
        LevelSelectScene::ShowDemoBehind(*game.ActiveScene(), shown);
    }
}
