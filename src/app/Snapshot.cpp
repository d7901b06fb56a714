/*
 * Describes the running game as one JSON object, for a reader that cannot see the screen. Take
 * finds the active scene, then the player and the board in it by tag, and each helper turns one
 * part of the game into a JSON value. Some of what they read hangs on the scene's objects and some
 * is static state shared by the whole process, such as the time, the level and the player's score.
 * Helpers that depend on a scene, panel or object accept its absence and answer with null, false,
 * zero or an empty list.
 */
#include "app/Snapshot.h"

#include <functional>

#include "app/LevelVerdict.h"
#include "board/BaseMap.h"
#include "editor/EditorSession.h"
#include "enemies/Balls.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "presentation/MusicManager.h"
#include "services/AdmobManager.h"
#include "ui/DeveloperOverlay.h"
#include "ui/EditorScreen.h"
#include "ui/GameCmpPanel.h"
#include "ui/GameOverDlg.h"
#include "ui/HelpPanel.h"
#include "ui/LevelCmpl.h"
#include "ui/LevelManager.h"
#include "ui/MyLevelsPanel.h"
#include "ui/PauseMenu.h"
#include "ui/SceneFader.h"
#include "ui/Star.h"

namespace {
using Json = nlohmann::ordered_json;

Json Vector(const Vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

// One character per cell, so a column in the text is a column of the board. The two named codes
// are tested first; of the rest, 7 gives "7" and anything outside 0 to 9 gives "?".
char CellChar(int code) {
    if (code == BaseMap::CM_EMPTY) {
        return '.';
    }
    if (code == BaseMap::CM_FILLED) {
        return '#';
    }
    return code >= 0 && code <= 9 ? static_cast<char>('0' + code) : '?';
}

// Row 0 comes first, so a cell is read as grid[y][x]. The map must have a grid; BoardBlock checks
// that before calling.
Json GridRows(const BaseMap& map) {
    Json rows = Json::array();
    for (int y = 0; y < map.MaxY; ++y) {
        std::string row;
        for (int x = 0; x < map.MaxX; ++x) {
            row += CellChar((*map.Grid)(x, y));
        }
        rows.push_back(row);
    }
    return rows;
}

// Position, lives and trail belong to this player object, while state, score and times are static
// and would read the same through another one. The trail keeps the order of the way's nodes.
Json PlayerBlock(const Player& cutter) {
    Json trail = Json::array();
    for (const WayNode& node : cutter.Way) {
        trail.push_back(Json::array({node.p.x, node.p.y}));
    }
    return Json{{"state", Player::StateName(Player::State)},
                {"cell", Json::array({cutter.x, cutter.y})},
                {"pos", Vector(cutter.GetTransform().position)},
                {"lives", cutter.Lifes},
                {"score", *Player::Score},
                {"timeLeft", *Player::TimeLeft},
                {"timeTotal", *Player::TimeTotal},
                {"trail", trail}};
}

Json BoardBlock(const BaseMap& map, bool withGrid) {
    // A board whose grid was not built reports 0 empty cells instead of reading through a null
    // pointer.
    const int empty = map.Grid ? map.CountCells(*map.Grid, BaseMap::CM_EMPTY) : 0;
    Json board{{"persent", map.Persent},
               {"startEmpty", map.StartEmpty},
               {"empty", empty},
               {"isLevelCompl", map.isLevelCompl}};
    // The key exists only when loading failed, so a reader tests for its presence.
    if (!map.loadError.empty()) {
        board["loadError"] = map.loadError;
    }
    if (withGrid && map.Grid) {
        board["grid"] = GridRows(map);
    }
    return board;
}

// Pickups by their kind (each template names its objects after the kind).
Json Pickups(const Scene& scene) {
    Json list = Json::array();
    for (const GameObject* pickup : scene.FindAllWithTag("BonusTag")) {
        list.push_back(Json{{"kind", pickup->name}, {"pos", Vector(pickup->transform.position)}});
    }
    return list;
}

// Follows the reference to the panel and then to its root object, and a missing link at either
// step counts as not shown. The panel component existing is not enough: its root must be active.
template <class Panel>
bool Shown(const Ref<Panel>& panel) {
    const Panel* p = panel.Get();
    const GameObject* root = p ? p->ui.Get() : nullptr;
    return root && root->IsActive();
}

// Which panels are up, and of the level-complete panel's stars how many were awarded and have landed;
// a scene without a board shows none.
Json Panels(const BaseMap* map) {
    int stars = 0;
    int landed = 0;
    const LevelCmpl* complete = map ? map->levelComplPanel.Get() : nullptr;
    // Stars are counted only while the panel is up; otherwise both numbers stay 0, even if stars
    // are already enabled.
    if (complete && Shown(map->levelComplPanel)) {
        for (const Ref<Star>& star : complete->Stars) {
            const Star* s = star.Get();
            // An enabled star is an awarded one and "done" means it has landed. With two enabled
            // and one of them done, this gives 2 and 1; landed cannot exceed stars.
            stars += s && s->isEnabled ? 1 : 0;
            landed += s && s->isEnabled && s->done ? 1 : 0;
        }
    }
    return Json{{"help", map && Shown(map->helpPanel)},
                {"pause", map && Shown(map->pausePanel)},
                {"gameOver", map && Shown(map->goPanel)},
                {"levelComplete", map && Shown(map->levelComplPanel)},
                {"gameComplete", map && Shown(map->gComplPanel)},
                {"stars", stars},
                {"starsLanded", landed}};
}

// Whether an advertisement covers the screen and whether the scene's rewarded ad is ready to show.
Json Ad(const Engine& engine, const Scene* scene) {
    const AdmobManager* ads = scene ? AdmobManager::Find(*scene) : nullptr;
    // Both pointers may be null, in which case the answer is false.
    return Json{{"showing", engine.GetAds() && engine.GetAds()->CoversScreen()},
                {"loaded", ads && ads->IsPossibleShowReward()}};
}

// Whether the developer overlay is on screen, and the texts of its lines, shown or not.
Json Overlay(const Scene* scene) {
    const DeveloperOverlay* overlay = scene ? DeveloperOverlay::Find(*scene) : nullptr;
    Json lines = Json::array();
    // A std::function rather than a plain lambda, because it calls itself by name. It visits an
    // object before its children, in child order, which fixes the order of the lines.
    const std::function<void(const GameObject&)> collect = [&](const GameObject& o) {
        if (const Text* line = o.GetComponent<Text>()) {
            lines.push_back(line->text);
        }
        for (const ObjectRef& child : o.transform.children) {
            if (const GameObject* c = child.Get()) {
                collect(*c);
            }
        }
    };
    if (const GameObject* content = overlay ? overlay->content.Get() : nullptr) {
        collect(*content);
    }
    return Json{{"shown", overlay && overlay->IsShown()}, {"lines", lines}};
}

// The name of the control the keys would press (with its ring on the screen), or null.
Json Focus(const Scene* scene) {
    if (!scene) {
        return nullptr;
    }
    // The first match in scene order wins. A control that still has its focus flag but sits on an
    // inactive object is passed over.
    for (const auto& object : scene->Objects()) {
        for (const auto& component : object->Components()) {
            const auto* control = dynamic_cast<const Widget*>(component.get());
            if (control && control->focused && object->IsActive()) {
                return object->name;
            }
        }
    }
    return nullptr;
}

// The board in the editor, in the grid's letters, and its undo history; null on other screens.
Json EditorBlock(const Scene* scene) {
    // The board comes from EditorSession, which is static and does not depend on the scene.
    // Finding the screen first is what keeps other scenes from reporting an editor board.
    const GameObject* root = scene ? scene->Find("LevelEditor") : nullptr;
    const EditorScreen* screen = root ? root->GetComponent<EditorScreen>() : nullptr;
    if (!screen) {
        return nullptr;
    }
    const LevelEditor& editor = EditorSession::Editor();
    const EditorBoard& board = editor.Board();
    Json rows = Json::array();
    for (int y = 0; y < EditorBoard::kHeight; ++y) {
        std::string row;
        for (int x = 0; x < EditorBoard::kWidth; ++x) {
            const CellCode code = board.At({x, y});
            // Codes that are neither filled nor an enemy all become ".", and all enemy kinds share
            // "e", so this is coarser than the board's own grid.
            row += code == CellCode::Filled ? '#' : CellCodes::IsEnemy(code) ? 'e' : '.';
        }
        rows.push_back(row);
    }
    Json faults = Json::array();
    for (const LevelFault& fault : board.Faults()) {
        faults.push_back(fault.key);
    }
    const Cell cursor = screen->Tools().cursor;
    return Json{{"cells", rows},
                {"theme", std::string(ThemeKinds::Of(board.Theme()).scene)},
                {"cursor", Json::array({cursor.x, cursor.y})},
                {"canUndo", editor.CanUndo()},
                {"canRedo", editor.CanRedo()},
                {"faults", faults},
                {"name", EditorSession::Name()},
                {"unsaved", EditorSession::Unsaved()}};
}

// The scene a running fade-out leads to, or null.
Json FadingTo(const Scene* scene) {
    const GameObject* object = scene ? scene->Find("SceneFader") : nullptr;
    const SceneFader* fader = object ? object->GetComponent<SceneFader>() : nullptr;
    // The fading flag is static, so the fader must also name a target: a fade that leads nowhere
    // gives null. Wrapping both results in Json gives the conditional a single type.
    return fader && SceneFader::isFading && !fader->fadingTo.empty() ? Json(fader->fadingTo) : Json(nullptr);
}

Json Enemies(const BaseMap& map) {
    Json list = Json::array();
    for (const Ref<Balls>& enemy : map.Enemys) {
        // Empty references are skipped, so the list can be shorter than the map's and its
        // positions need not match.
        if (const Balls* ball = enemy.Get()) {
            list.push_back(Json{{"kind", ball->KindName()},
                                {"pos", Vector(ball->GetTransform().position)},
                                {"velocity", Vector(ball->velocity)}});
        }
    }
    return list;
}

// The bot's verdict under way or in; null when there is none.
Json Verdict(const Engine& engine) {
    const VerdictService* verdicts = engine.GetVerdicts();
    // Null means neither a run under way nor a result. A run that has started but has no report
    // yet still gives its progress.
    if (!verdicts || (!verdicts->Running() && !verdicts->Result())) {
        return nullptr;
    }
    Json verdict{{"running", verdicts->Running()}, {"progress", verdicts->Progress()}};
    // These four keys appear only once a report is in, so a reader has to look for them before
    // using them.
    if (const auto& report = verdicts->Result()) {
        verdict["won"] = report->wins;
        verdict["of"] = report->games.size();
        verdict["word"] = LevelVerdict::WordFor(report->word);
        verdict["error"] = report->error;
    }
    return verdict;
}

// The player's own levels as the page shows them; null on a scene without the page.
Json MyLevels(const Scene* scene) {
    const GameObject* object = scene ? scene->Find(MyLevelsPanel::kObjectName) : nullptr;
    const MyLevelsPanel* panel = object ? object->GetComponent<MyLevelsPanel>() : nullptr;
    if (!panel) {
        return nullptr;
    }
    // One description is taken and all fields are read from it, so they belong together. Pages
    // count from 0 inside and from 1 here: page 0 of 3 is reported as 1. The two optional fields
    // become null when unset, which keeps them distinct from an empty text.
    const MyLevelsPanel::View view = panel->Describe();
    return Json{{"open", view.open},
                {"shown", view.shown},
                {"chosen", view.chosen},
                {"page", view.page + 1},
                {"pages", view.pages},
                {"naming", view.naming ? Json(*view.naming) : Json(nullptr)},
                {"nameMessage", view.nameMessage},
                {"asking", view.asking ? Json(*view.asking) : Json(nullptr)}};
}

// The song the music manager plays (null when none sounds) and the clips started since the last snapshot.
Json Audio(const std::vector<std::string>& started) {
    const MusicManager* music = MusicManager::instance.Get();
    // No manager and a manager without a song both end as an empty string, and so as null.
    const std::string song = music ? music->Song() : std::string();
    return Json{{"song", song.empty() ? Json(nullptr) : Json(song)}, {"started", started}};
}
}  // namespace

// The ordered JSON type keeps keys in the order they are added, so snapshots of different frames
// compare line by line. The player, board and enemies keys are left out when their objects are not
// in the scene, while the other top-level keys are present in every snapshot. The engine may have
// no active scene, so each use of the pointer is guarded.
nlohmann::ordered_json Snapshot::Take(const Engine& engine, long frame, bool withGrid,
                                      const std::vector<std::string>& events,
                                      const std::vector<std::string>& started) {
    const Scene* scene = engine.ActiveScene();
    Json snapshot{{"frame", frame},
                  {"time", *Time::time},
                  {"scene", scene ? scene->Name() : ""},
                  {"level", *LevelManager::CurrentLevel},
                  {"stopLogic", *BaseMap::StopLogic},
                  {"timeScale", *Time::timeScale}};
    // Looked up afresh for each snapshot, since a scene change replaces the objects.
    const Player* cutter = scene ? scene->FindComponentWithTag<Player>("Player") : nullptr;
    if (cutter) {
        snapshot["player"] = PlayerBlock(*cutter);
    }
    const BaseMap* map = scene ? scene->FindComponentWithTag<BaseMap>("MapTag") : nullptr;
    if (map) {
        snapshot["board"] = BoardBlock(*map, withGrid);
        snapshot["enemies"] = Enemies(*map);
    }
    snapshot["pickups"] = scene ? Pickups(*scene) : Json::array();
    // Called with a null map too, which gives all panels as false and no stars, so the key keeps
    // its shape on scenes without a board.
    snapshot["panels"] = Panels(map);
    snapshot["fadingTo"] = FadingTo(scene);
    snapshot["focus"] = Focus(scene);
    snapshot["editor"] = EditorBlock(scene);
    snapshot["ad"] = Ad(engine, scene);
    snapshot["developerOverlay"] = Overlay(scene);
    snapshot["verdict"] = Verdict(engine);
    snapshot["myLevels"] = MyLevels(scene);
    snapshot["audio"] = Audio(started);
    snapshot["events"] = events;
    snapshot["prefs"] = engine.prefs.All();
    return snapshot;
}
