// The browser build's entry: the test mode when the address asks for it, else the game with its
// progress in the page's IndexedDB.
#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "app/ArgValue.h"
#include "app/GameSetup.h"
#include "app/SimRunner.h"
#include "backend/web/WebApp.h"
#include "backend/web/WebHost.h"
#include "backend/web/WebPage.h"
#include "backend/web/WebShare.h"
#include "backend/web/WebTestMode.h"
#include "editor/EditorBoard.h"
#include "editor/ShareCode.h"
#include "platform/Engine.h"
#include "platform/PlainText.h"
#include "platform/TextFile.h"
#include "scenes/GameScenes.h"
#include "ui/LevelManager.h"

namespace {
constexpr const char* kRoot = "/";  // the preloaded files sit at /assets, as beside an executable

std::unique_ptr<WebHost>& Host() {
    static std::unique_ptr<WebHost> host;
    return host;
}

constexpr const char* kSharedLevelFile = "/tmp/shared-level.json";

void StartTest(const std::map<std::string, std::string>& query, const std::vector<std::string>& more = {}) {
    std::string error;
    auto args = WebTestMode::SimArgs(query, &error);
    if (args) {
        args->insert(args->end(), more.begin(), more.end());
    }
    std::optional<SimOptions> options = args ? SimOptions::Parse(*args, &error) : std::nullopt;
    if (!options) {
        WebHost::FinishTest("error", "test mode: " + error);
        return;
    }
    auto runner = std::make_unique<SimRunner>(*options, kRoot);
    std::ostringstream err;
    if (const int code = runner->Start(err); code != GameSetup::kExitOk) {
        WebHost::FinishTest("error", "test mode: exit " + std::to_string(code) + ": " + err.str());
        return;
    }
    Host() = WebHost::Test(std::move(runner));
}

// A test run of the level a link carries plays it from a file, as `sim --level-file` does.
void StartLinkedTest(const std::map<std::string, std::string>& query) {
    const bool linked = WebShare::OpenFile(WebPage::Fragment(), [query](bool read, const std::string& text) {
        if (!read) {
            WebHost::FinishTest("error", "test mode: " + text);
        } else if (!TextFile::WriteAtomically(kSharedLevelFile, text)) {
            WebHost::FinishTest("error", "test mode: could not write the shared level");
        } else {
            StartTest(query, {"--level-file", kSharedLevelFile});
        }
    });
    if (!linked) {
        StartTest(query);
    }
}

// `?share=L` shares shipped level L as the Share of a level does: its link in the address, on the
// clipboard and in a note, for the page's tests to take elsewhere.
void StartShareTest(const std::string& level) {
    int number = 0;
    std::string error = "not a level number";
    const auto board = ParseArgValue(level, &number)
                           ? EditorBoard::FromShipped(Assets(Assets::FindRoot(kRoot, {})), number, &error)
                           : std::nullopt;
    if (!board) {
        WebHost::FinishTest("error", "test mode: share=" + PlainText::Printable(level) + ": " + error);
        return;
    }
    WebShare::Offer(ShareCode::Record(*board));
}

// `?level=L` opens that board at once, as the desktop's --level does; 0 for level select.
int AskedLevel(const std::map<std::string, std::string>& query) {
    const auto it = query.find("level");
    if (it == query.end()) {
        return 0;
    }
    int level = 0;
    if (!ParseArgValue(it->second, &level) || level < 1 || level > LevelManager::MaxLevels) {
        WebPage::ShowNote("noLevel", it->second);
        return 0;
    }
    return level;
}

// `?debug=1` starts the game with the developer overlay shown.
bool DebugAsked(const std::map<std::string, std::string>& query) {
    const auto it = query.find("debug");
    return it != query.end() && it->second == "1";
}

void StartGame(bool lasting) {
    const std::filesystem::path data = WebPage::kDataDir;
    if (lasting) {
        TextFile::SetWriteObserver([](const std::filesystem::path&) { WebPage::SyncStorage(); });
    } else {
        WebPage::ShowNote("noStorage");
    }
    auto engine = std::make_unique<Engine>();
    engine->SetApp(std::make_unique<WebApp>(*engine));  // before the first scene, which reads the language
    const auto query = WebPage::Query();
    // A link's level is offered on level select, whatever board the address asks for.
    const int level = WebShare::Open(*engine, WebPage::Fragment()) ? 0 : AskedLevel(query);
    // The language left empty: the player's pick, else the browser's.
    const GameStart start{std::max(level, 1), {}, std::random_device{}(), {}, true, {}, DebugAsked(query)};
    GameSetup::Configure(*engine, start, kRoot, Prefs(data / "prefs.json"), data);
    const std::string firstScene = GameScenes::FirstScene(level);  // level select: where the player left off
    if (GameSetup::StartScene(*engine, start.level, firstScene, std::cerr) != GameSetup::kExitOk) {
        WebPage::ShowNote("noFiles");
        return;
    }
    Host() = WebHost::Play(std::move(engine));
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void VelnaStorageReady(int lasting) {
    StartGame(lasting != 0);
}

// The page's tests read the game in play through this; the text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* VelnaPlaySnapshot() {
    static std::string text;
    text = Host() ? Host()->PlaySnapshot() : std::string();
    return text.c_str();
}

// The buttons on screen and their boxes, for the page's measure of them; lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* VelnaButtonBoxes() {
    static std::string text;
    text = Host() ? Host()->ButtonBoxes() : std::string("[]");
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void VelnaGesture() {
    if (Host()) {
        Host()->StartSound();
    }
}
}

int main() {
    const auto query = WebPage::Query();
    if (const auto share = query.find("share"); share != query.end()) {
        StartShareTest(share->second);
    } else if (WebTestMode::Asked(query)) {
        StartLinkedTest(query);
    } else {
        WebPage::MountStorage();  // the game starts once the store has been read
    }
    return 0;
}
