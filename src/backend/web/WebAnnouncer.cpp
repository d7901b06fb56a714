/*
 * Puts the state of the game into one line of words and hands it to the web page when it changes.
 * Every few frames Update takes a snapshot of the engine, and the line comes from a shared level's
 * offer if one speaks, otherwise from the scene, the level and the topmost panel.
 */
#include "backend/web/WebAnnouncer.h"

#include <array>
#include <utility>

#include "app/Snapshot.h"
#include "backend/web/WebPage.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/LevelSelectScene.h"
#include "services/LocalizationReader.h"
#include "ui/SharedLevelOffer.h"

namespace {
// The panels in the order one over another would be read, by their snapshot names, and their titles.
constexpr std::array<std::pair<const char*, std::pair<const char*, const char*>>, 5> kPanels{{
    {"gameComplete", {"GameCompleteTitle", "All 90 levels captured!"}},
    {"levelComplete", {"LevelCompleteTitle", "Level complete!"}},
    {"gameOver", {"GameOverTitle", "Game over"}},
    {"pause", {"PauseTitle", "Paused"}},
    {"help", {"HowToPlay", "How to play"}},
}};

// The title of the topmost panel shown, or empty.
std::string ShownTitle(const nlohmann::ordered_json& panels) {
    // The first match wins, so table order is priority: with both levelComplete and pause shown,
    // only the level complete title is returned. A panel absent from the snapshot counts as
    // hidden.
    for (const auto& [name, title] : kPanels) {
        if (panels.value(name, false)) {
            return LocalizationReader::Translate(title.first, title.second);
        }
    }
    return {};
}

// What the offer of a shared level says while it shows over the scene; empty otherwise.
std::string OfferSaid(const Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    // Each step may come up empty: no active scene, no such object, or an object without the
    // component. All of them end in an empty string.
    const GameObject* holder = scene ? scene->Find("SharedLevelOffer") : nullptr;
    const SharedLevelOffer* offer = holder ? holder->GetComponent<SharedLevelOffer>() : nullptr;
    return offer ? offer->Said() : std::string();
}
}  // namespace

void WebAnnouncer::Update(const Engine& engine) {
    // Counts calls, not time: with a spacing of 10, nine calls return here and the tenth looks.
    if (--framesToLook > 0) {
        return;
    }
    framesToLook = kFramesBetweenLooks;
    const auto snapshot = Snapshot::Take(engine, 0, false, {});
    const std::string offer = OfferSaid(engine);
    // The snapshot is const, so indexing cannot add a missing key: scene, level and panels must
    // all be present, with types that convert to Line's parameters.
    const std::string line =
        offer.empty() ? Line(snapshot["scene"], snapshot["level"], ShownTitle(snapshot["panels"])) : offer;
    // Compared with the last line announced, so an unchanged state is not repeated. When an offer
    // closes, the line beneath it differs again and is announced anew.
    if (line != said) {
        said = line;
        WebPage::Announce(line);
    }
}

std::string WebAnnouncer::Line(const std::string& scene, int level, const std::string& panelTitle) {
    if (scene.empty()) {
        return {};
    }
    // Checked before the level is used, so the level select screen gets its own title without a
    // number or panel.
    if (scene == LevelSelectScene::kName) {
        return LocalizationReader::Translate("SelectLevelTitle", "Select a level");
    }
    // With the captions LEVEL and Paused, level 7 reads "LEVEL 7", and "LEVEL 7: Paused" while
    // that panel is up.
    const std::string line =
        LocalizationReader::Translate("HudLevelCaption", "LEVEL") + " " + std::to_string(level);
    return panelTitle.empty() ? line : line + ": " + panelTitle;
}
