/*
 * Runs one level on a grid of cells: it loads the board, places the enemies, fills the regions the
 * player cuts off, measures the progress and leads through the end panels to the next scene.
 * OnBegin makes the grids before LoadMap writes to them, and Tick then drives play frame by frame.
 * Grid is the board itself; the other grids are working copies for filling, drawing and wall
 * collisions. The panel handlers share StopLogic, which holds play, and a replay rebuilds grids
 * and enemies in the same scene through ResetAll and LoadMap.
 */
#include "board/BaseMap.h"

#include "board/LevelCheck.h"
#include "board/LevelData.h"
#include "board/RegionFill.h"
#include "bonuses/BonusController.h"
#include "editor/EditorSession.h"
#include "enemies/Balls.h"
#include "enemies/BallsBomba.h"
#include "enemies/BallsHeavy.h"
#include "enemies/Harvester.h"
#include "enemies/SuperBall.h"
#include "kinds/CellCodes.h"
#include "kinds/ThemeKinds.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/TextFile.h"
#include "platform/Button.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "presentation/AudioManager.h"
#include "render/DynamiMesh.h"
#include "render/GapMesh.h"
#include "render/StaticMesh.h"
#include "services/AdmobManager.h"
#include "services/LocalizationReader.h"
#include "ui/GameCmpPanel.h"
#include "ui/GameOverDlg.h"
#include "ui/HelpPanel.h"
#include "ui/LevelCmpl.h"
#include "ui/LevelManager.h"
#include "ui/LevelRecords.h"
#include "ui/Link.h"
#include "ui/PauseMenu.h"
#include "ui/SceneFader.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Level numbers start at 1; the remainder is kept non-negative for any number.
int WrapIndex(int levIndex, size_t count) {
    // With 5 materials, level 1 gives 0, level 6 gives 0 again and level 0 gives 4. The count must
    // not be zero, so the callers check for an empty list first.
    const int n = static_cast<int>(count);
    return ((levIndex - 1) % n + n) % n;
}

constexpr int kFileEmpty = static_cast<int>(CellCode::Empty);
constexpr int kFileFilled = static_cast<int>(CellCode::Filled);
}  // namespace

void BaseMap::OnBegin() {
    Time::targetFrameRate = Time::kDisplayRate;  // play is smooth as the display allows, whatever came before
    hst = 0;
    HelpShown = false;
    OlareadyRated = GetEngine().prefs.GetInt("Rated", 0);
    if (LevelCmpl* panel = levelComplPanel.Get()) {
        panel->SetStarsAsDisabled();
    }
    Torvik = GetScene().FindComponentWithTag<Player>("Player");
    // Looked up before FloorQuad is made below, which carries the same tag.
    Floor = GetScene().FindWithTag("FloorTag");

    GameObject& quad = GetScene().CreateObject("FloorQuad");
    quad.tag = "FloorTag";
    quad.renderer.model = "quad";
    // Turned to lie flat; centred on (32, 24) with a size of 64 by 48, it covers x from 0 to 64
    // and z from 0 to 48.
    quad.transform.rotation = Quat::AngleAxis(90, {1, 0, 0});
    quad.transform.position = {32, 0, 24};
    quad.transform.scale = {64, 48, 1};
    plane = &quad;

    upIndex = 0;
    downIndex = 0;
    // The grids must exist before LoadMap, which writes the cells straight into them.
    CreateGrid();
    LoadMap(LevelManager::CurrentLevel);
    RequestRewardedAd();
}

void BaseMap::RequestRewardedAd() {
    AdmobManager* ads = AdmobManager::Find(GetScene());
    if (ads) {
        ads->RequestAndLoadRewardedAd();
    }
    // The text tells what is ready at the moment of this call; a scene without an ads manager gets
    // the error text.
    if (Text* status = txtRew.Get()) {
        status->text = ads && ads->IsAdmobRewardReady
                           ? LocalizationReader::Translate("RewardAdReady", "Admob Reward Ready")
                           : LocalizationReader::Translate("RewardAdError",
                                                           "CreateAndLoadRewardedAd() : ERROR");
    }
}

// A board that fades away stays as it was until the screen is black, even when the level has moved on.
void BaseMap::Tick() {
    const float dt = Time::deltaTime;
    intTime += dt;
    if (!SceneChanging()) {
        ShowLevel(LevelManager::CurrentLevel);
    }
    CheckHelp(dt);
    if (Image* bar = PersentImg.Get()) {
        // Persent goes past 100 when more than the goal is captured, so the bar is held at full.
        bar->fillAmount = std::min(Persent / 100.0f, 1.0f);
    }
    HandleGameOver();
    AudioManager::DuckBoard(EndPanelShown());
    // A smoothed frame time that moves a tenth of the way to the newest frame: from 0.020 s, a
    // frame of 0.030 s gives 0.021 s. Fps is taken from it and so does not jump with a single slow
    // frame.
    deltaTime += (dt - deltaTime) * 0.1f;
    Fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    BeginGameOver();
    if (!SceneChanging()) {
        RunPlay(dt);
    }
    CollideEnemyPairs();
    BallsWallsCollision();
}

void BaseMap::CheckHelp(float dt) {
    hst += dt;
    // Waits for the first second of the scene and for the fade to end. HelpShown is set even if no
    // page opens, so the check is made once in a scene.
    if (hst > 1 && !HelpShown && !SceneChanging()) {
        HelpShown = true;
        Prefs& prefs = GetEngine().prefs;
        HelpPanel* help = helpPanel.Get();
        // Only a help page that really opens counts as shown.
        if (help && prefs.GetInt("ShowHelp", 0) <= 0) {
            prefs.SetInt("ShowHelp", 1);
            help->Toggle();
        }
    }
}

// While the game is over: a granted reward continues the level, and the loss is logged once.
bool BaseMap::EndPanelShown() const {
    // A panel whose root object is gone counts as hidden.
    const auto shown = [](const ObjectRef& root) {
        const GameObject* o = root.Get();
        return o && o->IsActive();
    };
    const LevelCmpl* complete = levelComplPanel.Get();
    const GameOverDlg* over = goPanel.Get();
    return (complete && shown(complete->ui)) || (over && shown(over->ui));
}

void BaseMap::HandleGameOver() {
    if (!Torvik || !Torvik->IsGameOver()) {
        return;
    }
    AdmobManager* ads = AdmobManager::Find(GetScene());
    // exchange reads and clears the reward in one step, so one reward continues the level once.
    if (ads && ads->IsAdmobRewardEarned.exchange(false)) {
        StopLogic = false;
        if (GameOverDlg* panel = goPanel.Get()) {
            panel->Toggle();
        }
        Torvik->RewardContinueLevel();
    }
    // This method runs in each frame while the game is over; the flag keeps the two events from
    // being sent every time.
    if (!IsLogEventFail) {
        LogEvent("level_fail");
        LogEvent("level_end");
        IsLogEventFail = true;
    }
}

void BaseMap::BeginGameOver() {
    if (Torvik && Torvik->GameOverFirstCall()) {
        Torvik->PauseTikTokSounds();
        // Play stays held until a granted reward or one of the panel's buttons clears this.
        StopLogic = true;
        if (GameOverDlg* panel = goPanel.Get()) {
            panel->Toggle();
        }
        AudioManager::Play(gameOverClip, Torvik->GetTransform().position);
    }
}

void BaseMap::RunPlay(float dt) {
    if (loadError.empty()) {  // a level that failed to load left no ground for bombs to roll on
        RunBombTimer(dt);
    }
    Acceleration->Update();
    if (!Grid || !Torvik) {
        return;
    }
    // The first meshes are built on the first frame of play that has both a grid and a player.
    if (!FirstInit) {
        FirstInit = true;
        UpdateGapsAndStaticMesh();
    }
    if (CaptureTriggered()) {
        Capture();
    }
}

void BaseMap::RunBombTimer(float dt) {
    TimeToBomba += dt;
    // The timer goes on counting while too many bombs are out, so the next one falls in the first
    // frame that has room for it; DropBomb sets the timer back to zero.
    if (TimeToBomba > 10 && NumBombs <= Settings->MaxBombs) {
        DropBomb();
    }
}

bool BaseMap::CaptureTriggered() const {
    const Player& cutter = *Torvik;
    // The position is checked before the cell is read. A capture needs both a path and a player
    // back on a wall or on filled ground; standing there without a path triggers nothing.
    if (!Grid->Contains(cutter.x, cutter.y) || !cutter.IsWayExist()) {
        return false;
    }
    const int code = (*Grid)(cutter.x, cutter.y);
    return code == CM_WALL || code == CM_FILLED;
}

void BaseMap::CollideEnemyPairs() {
    for (size_t i = 0; i < Enemys.size(); ++i) {
        // Starting at i + 1 meets each pair once and keeps a ball from meeting itself. A ball of
        // infinite mass on either side rules the pair out.
        for (size_t j = i + 1; j < Enemys.size(); ++j) {
            Balls* a = Enemys[i].Get();
            Balls* b = Enemys[j].Get();
            if (a && b && !a->InfinitMass && !b->InfinitMass && a->SphereToSphereCollision(*b)) {
                a->OnCollisionWithBall(*b);
            }
        }
    }
}

void BaseMap::BallsWallsCollision() {
    if (!Grid || !TmpGrid) {
        return;
    }
    const IntGrid& g = *Grid;
    IntGrid& tmp = *TmpGrid;
    // TmpGrid is copied afresh in each frame, so the marks below never build up and Grid itself
    // stays unmarked.
    CopyBoardCells(g, tmp);
    // The outermost cells are left out, so that all four neighbours read below lie on the board.
    for (int x = 1; x <= MaxX - 2; ++x) {
        for (int y = 1; y <= MaxY - 2; ++y) {
            if (g(x, y) != CM_EMPTY) {
                continue;
            }
            // An empty cell at x = 5 with filled cells at x = 4 and x = 6 is squeezed. Such a
            // one-cell gap is marked CM_NO_WAY in the working copy alone.
            const bool squeezedX = g(x - 1, y) == CM_FILLED && g(x + 1, y) == CM_FILLED;
            const bool squeezedY = g(x, y - 1) == CM_FILLED && g(x, y + 1) == CM_FILLED;
            if (squeezedX || squeezedY) {
                tmp(x, y) = CM_NO_WAY;
            }
        }
    }
    // CollisionWithMap gets the whole map, so the size, the grid and the reference are read again
    // for each enemy.
    for (size_t i = 0; i < Enemys.size() && Grid; ++i) {
        if (Balls* enemy = Enemys[i].Get()) {
            enemy->CollisionWithMap(*this);
        }
    }
}

void BaseMap::CopyBoardCells(const IntGrid& from, IntGrid& to) const {
    for (int x = 0; x < MaxX; ++x) {
        for (int y = 0; y < MaxY; ++y) {
            to(x, y) = from(x, y);
        }
    }
}

void BaseMap::UpdateGapsAndStaticMesh() {
    if (StaticMesh* surface = TrisStatic.Get()) {
        if (!Up.empty()) {
            surface->Object().renderer.material = Up[static_cast<size_t>(upIndex)];
        }
        // Draws the filled cells from Grid as it stands; the wall mesh below is built between
        // empty and filled cells.
        surface->GenerateMesh(Grid.get(), MaxX, MaxY, CM_FILLED);
    }
    if (GapMesh* walls = TrisGap.Get()) {
        if (!Gaps.empty()) {
            const MaterialRef& material = Gaps[static_cast<size_t>(upIndex)];
            walls->Object().renderer.material = material;
            if (GameObject* gapPlane = GapPlane.Get()) {
                gapPlane->renderer.material = material;
            }
        }
        walls->GenerateMesh(Grid.get(), MaxX, MaxY, CM_EMPTY, CM_FILLED);
    }
}

void BaseMap::UpdateAllMeshes() {
    if (StaticMesh* surface = TrisStatic.Get()) {
        surface->GenerateMesh(Grid.get(), MaxX, MaxY, CM_FILLED);
    }
    if (GapMesh* walls = TrisGap.Get()) {
        walls->GenerateMesh(Grid.get(), MaxX, MaxY, CM_EMPTY, CM_FILLED);
    }
    if (DynamiMesh* rising = TrisDynamic.Get()) {
        // FillRegion writes CM_JUST_FILLED to the working copies and CM_FILLED to Grid, so
        // building from Grid clears the rising cells of the board before.
        rising->GenerateMesh(Grid.get(), MaxX, MaxY, CM_JUST_FILLED);
    }
}

// ---- level flow ----

bool BaseMap::SceneChanging() {
    return SceneFader::isFading;
}

void BaseMap::SetPauseInteractable(bool value) {
    if (Button* pause = pauseBtn.Get()) {
        pause->interactable = value;
    }
}

void BaseMap::FadeTo(const std::string& scene) {
    if (SceneFader* fader = sceneFader.Get()) {
        // The scene passes through EditorSession::LeavePlay first, and the fader gets what that
        // returns. Without a fader nothing happens.
        fader->FadeAndChangeScene(EditorSession::LeavePlay(scene));
    }
}

void BaseMap::RemovePickups() {
    BonusController::RemoveAll(GetScene());
}

void BaseMap::ReloadLevel() {
    // The order matters: ResetAll clears the old enemies and makes new grids, LoadMap fills them,
    // and only then is the player born and the board drawn. ResetAll also clears StopLogic, so it
    // must come before LoadMap, which sets it again when the level cannot be read.
    ResetAll();
    LoadMap(LevelManager::CurrentLevel);
    if (Player* cutter = Torvik.Get()) {
        cutter->OnPlayerBorn();
    }
    UpdateAllMeshes();
}

std::string BaseMap::NextLevelScene(int completedLevel) {
    // The level that follows decides the scene: after level 4 it is the scene of level 5's theme.
    return std::string(ThemeKinds::ForLevel(completedLevel + 1).secondScene);
}

void BaseMap::ShowGUIPanel() {
    // A press during a fade is ignored, here and in the handlers below that make the same check,
    // as the scene is already on its way out.
    if (SceneChanging()) {
        return;
    }
    Player* cutter = Torvik.Get();
    if (cutter) {
        cutter->PauseTikTokSounds();
    }
    // Play, the player and the pause button are all held here; Pause_ContinueLevel,
    // Pause_ReplayLevel and Pause_LevelSelect each undo their part and toggle the panel again.
    StopLogic = true;
    if (cutter) {
        cutter->Pause();
    }
    SetPauseInteractable(false);
    if (PauseMenu* panel = pausePanel.Get()) {
        panel->Toggle();
    }
}

void BaseMap::Pause_ContinueLevel() {
    if (SceneChanging()) {
        return;
    }
    if (Player* cutter = Torvik.Get()) {
        cutter->TitTokPaused = false;
    }
    SetPauseInteractable(true);
    StopLogic = false;
    if (PauseMenu* panel = pausePanel.Get()) {
        panel->Toggle();
    }
}

void BaseMap::Pause_ReplayLevel() {
    if (SceneChanging()) {
        return;
    }
    SetPauseInteractable(true);
    RemovePickups();
    if (PauseMenu* panel = pausePanel.Get()) {
        panel->Toggle();
    }
    Replay();
}

void BaseMap::Pause_LevelSelect() {
    if (SceneChanging()) {
        return;
    }
    SetPauseInteractable(true);
    StopLogic = false;
    if (PauseMenu* panel = pausePanel.Get()) {
        panel->Toggle();
    }
    FadeTo("LevelSelect");
}

void BaseMap::LevCompl_ReplayLevel() {
    if (SceneChanging()) {
        return;
    }
    SetPauseInteractable(true);
    StopLogic = false;
    RemovePickups();
    if (LevelCmpl* panel = levelComplPanel.Get()) {
        panel->Toggle(0);
    }
    Replay();
}

// The won board stays on screen, as it was, while the fade darkens it; the next scene's board starts on
// the new level in its own theme.
void BaseMap::LevCompl_PlayNextLevel() {
    if (SceneChanging()) {
        return;
    }
    // Asked before FadeTo, which goes through EditorSession::LeavePlay, so that the answer is
    // about the board just won.
    const bool shipped = !EditorSession::Playing();
    // The scene is chosen from the completed level, so this comes before LevelManager::Next moves
    // on.
    FadeTo(NextLevelScene(LevelManager::CurrentLevel));
    SetPauseInteractable(true);
    StopLogic = false;
    if (shipped) {
        LevelManager::Next(GetEngine().prefs);
    }
    if (LevelCmpl* panel = levelComplPanel.Get()) {
        panel->Toggle(0);
    }
}

void BaseMap::LevCompl_LevelSelect() {
    if (SceneChanging()) {
        return;
    }
    // A player's own level saves no progress among the shipped ones.
    if (!EditorSession::Playing()) {
        LevelManager::SaveLevels(GetEngine().prefs);
    }
    SetPauseInteractable(true);
    StopLogic = false;
    if (LevelCmpl* panel = levelComplPanel.Get()) {
        panel->Toggle(0);
    }
    FadeTo("LevelSelect");
}

void BaseMap::GO_ReplayLevel() {
    if (SceneChanging()) {
        return;
    }
    if (Player* cutter = Torvik.Get()) {
        cutter->ReplayLevel();
    }
    SetPauseInteractable(true);
    RemovePickups();
    if (GameOverDlg* panel = goPanel.Get()) {
        panel->Toggle();
    }
    Replay();
}

void BaseMap::GO_LevelSelect() {
    if (SceneChanging()) {
        return;
    }
    SetPauseInteractable(true);
    StopLogic = false;
    if (GameOverDlg* panel = goPanel.Get()) {
        panel->Toggle();
    }
    FadeTo("LevelSelect");
}

void BaseMap::GameCompl_LevelSelect() {
    if (SceneChanging()) {
        return;
    }
    StopLogic = false;
    if (GameCmpPanel* panel = gComplPanel.Get()) {
        panel->Toggle();
    }
    FadeTo("LevelSelect");
}

void BaseMap::ToMenu() {
    SetPauseInteractable(true);
    StopLogic = false;
    FadeTo("LevelSelect");
}

void BaseMap::CloseHelp() {
    if (SceneChanging()) {
        return;
    }
    if (HelpPanel* panel = helpPanel.Get()) {
        panel->Toggle();
    }
}

// "Rated" is written again after the link, so it holds even when the link could not be opened.
void BaseMap::RateApp() {
    Prefs& prefs = GetEngine().prefs;
    prefs.SetInt("Rated", 1);
    if (Link* link = storeLink.Get()) {
        link->OpenLink();
    }
    prefs.SetInt("Rated", 1);
}

void BaseMap::Replay() {
    LogEvent("level_restart");
    // The score is static and outlives the board, so a replay has to clear it itself.
    Player::Score = 0;
    StopLogic = false;
    RemovePickups();
    ReloadLevel();
}

void BaseMap::LogEvent(const std::string& Event) {
    Analytics::Send(GetEngine().GetAnalytics(), Event);
}

// ---- capture ----

void BaseMap::MakeMapCopy() {
    // Works on a copy, as the enemy marks must not reach the board. An enemy with affectFilling
    // off, such as a dropped bomb, leaves no mark and so does not keep its region open.
    CopyBoardCells(*Grid, *CopyGrid);
    for (const Ref<Balls>& enemy : Enemys) {
        const Balls* ball = enemy.Get();
        if (!ball || !ball->affectFilling) {
            continue;
        }
        const Vec3& p = ball->GetTransform().position;
        // Only a centre on the board has a cell; the float is checked before it becomes an int, since
        // converting one off the int range (or not a number) is undefined, and -0.5 would truncate to 0.
        const bool onBoard =
            p.x >= 0 && p.x < static_cast<float>(MaxX) && p.z >= 0 && p.z < static_cast<float>(MaxY);
        if (onBoard) {
            (*CopyGrid)(static_cast<int>(p.x), static_cast<int>(p.z)) = CM_ENEMY;
        }
    }
}

void BaseMap::RecursFill(int x, int y) {
    std::vector<Cell> pending{{x, y}};  // an explicit stack: a region can span the whole board
    IntGrid& copy = *CopyGrid;
    while (!pending.empty()) {
        const Cell c = pending.back();
        pending.pop_back();
        const int v = copy(c.x, c.y);
        if (v != CM_EMPTY) {
            if (v == CM_ENEMY) {
                IsFillPossible = false;
            }
            continue;
        }
        copy(c.x, c.y) = CM_JUST_FILLED;
        if (c.x >= 1) pending.push_back({c.x - 1, c.y});
        if (c.x <= MaxX - 2) pending.push_back({c.x + 1, c.y});
        if (c.y >= 1) pending.push_back({c.x, c.y - 1});
        if (c.y <= MaxY - 2) pending.push_back({c.x, c.y + 1});
    }
}

void BaseMap::Grid_From_CopyGrid() {
    for (int x = 0; x < MaxX; ++x) {
        for (int y = 0; y < MaxY; ++y) {
            if ((*CopyGrid)(x, y) == CM_JUST_FILLED) {
                (*Grid)(x, y) = CM_FILLED;
            }
        }
    }
}

void BaseMap::Fill_FromCopyGrid() {
    for (int x = 0; x < MaxX; ++x) {
        for (int y = 0; y < MaxY; ++y) {
            if ((*CopyGrid)(x, y) == CM_JUST_FILLED) {
                (*FillGrid)(x, y) = CM_JUST_FILLED;
            }
        }
    }
}

void BaseMap::CalcJustFiled() {
    // Counts in FillGrid, where FillRegion has marked the cells of this capture.
    JustFilledNumber = CountCells(*FillGrid, CM_JUST_FILLED);
}

int BaseMap::GetJustFiled() {
    return std::exchange(JustFilledNumber, 0);
}

void BaseMap::Capture() {
    Player& cutter = *Torvik;
    cutter.FillPlayerPath();
    // Copied after the path is filled but before the regions are: GridForStatic keeps the board
    // without the new regions, while FillGrid goes on to receive them.
    InitGrids();
    // Filling a region changes no other region, so one stamped copy serves every attempt.
    MakeMapCopy();
    RegionFill regions(*CopyGrid, MaxX, MaxY);
    static constexpr Cell kDirections[4]{{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // Looks at the four neighbours of each cell of the path for empty regions beside it. A region
    // that an enemy touches stays open, and one without an enemy is filled whole.
    for (const WayNode& node : cutter.Way) {
        for (const Cell d : kDirections) {
            const Cell n{node.p.x + d.x, node.p.y + d.y};
            // A region filled from an earlier path cell is no longer CM_EMPTY in the copy, so it
            // is neither filled nor scored twice.
            if (!CopyGrid->Contains(n.x, n.y) || (*CopyGrid)(n.x, n.y) != CM_EMPTY) {
                continue;
            }
            const RegionFill::Region& region = regions.RegionAt(n);
            if (!region.touchesEnemy) {
                FillRegion(region.cells);
                // One path cell fills at most one region; a region on its other side can still be
                // filled from another path cell.
                break;
            }
        }
    }
    // Cleared only after the loop, which walks cutter.Way.
    cutter.ClearPlayerPath();
    FillSucessesful();
    // After a win, later captures still fill and score but do not complete the level again;
    // ResetAll clears the flag.
    if (!isLevelCompl) {
        CheckLevelCompl();
    }
    cutter.ClearPlayerPath();
}

void BaseMap::FillRegion(const std::vector<Cell>& cells) {
    for (const Cell c : cells) {
        (*CopyGrid)(c.x, c.y) = CM_JUST_FILLED;
        (*Grid)(c.x, c.y) = CM_FILLED;
        (*FillGrid)(c.x, c.y) = CM_JUST_FILLED;
    }
}

void BaseMap::FillSucessesful() {
    CalcJustFiled();
    // The product is cut to a whole number: with a scale of 1.5, 101 cells give 151 points.
    Player::Score += static_cast<int>(Settings->ScoreScale * static_cast<float>(JustFilledNumber));
    JustFilledNumber = 0;
    if (StaticMesh* surface = TrisStatic.Get()) {
        // Drawn without the new regions, which the rising mesh below shows from FillGrid. Building
        // this one from Grid would show them in both at once.
        surface->GenerateMesh(GridForStatic.get(), MaxX, MaxY, CM_FILLED);
    }
    if (GapMesh* walls = TrisGap.Get()) {
        walls->GenerateMesh(GridForStatic.get(), MaxX, MaxY, CM_EMPTY, CM_FILLED);
    }
    if (DynamiMesh* rising = TrisDynamic.Get()) {
        if (!Up.empty()) {
            rising->Object().renderer.material = Up[static_cast<size_t>(upIndex)];
        }
        rising->GenerateMesh(FillGrid.get(), MaxX, MaxY, CM_JUST_FILLED);
        AudioManager::Play(fillClip, rising->GetTransform().position);
    }
}

bool BaseMap::CheckLevelCompl() {
    // The goal is 75 percent of the space that was open at the start, scaled to read as 100: 60
    // percent captured gives 80, and 75 gives 100.
    Persent = GetPersent() * 100.0f / 75.0f;
    if (Persent < 100) {
        return false;
    }
    isLevelCompl = true;
    if (LevelManager::IsGameCompleted()) {
        CompleteGame();
    } else {
        CompleteLevel();
    }
    return true;
}

// The last level: the celebration flight instead of the stars; the game logic keeps running.
void BaseMap::CompleteGame() {
    if (GameCmpPanel* panel = gComplPanel.Get()) {
        panel->Toggle();
    }
    if (Player* cutter = Torvik.Get()) {
        cutter->SetGameCompleted();
    }
    LevelManager::UnlockLevel(GetScene(), GetEngine().prefs, LevelManager::CurrentLevel + 1);
}

// The stars are counted before the cutter is told, as telling it restarts the level clock.
int BaseMap::CountStars() const {
    // One star for the win, one for a time under 60 and one for Persent above 105, which is more
    // than 78.75 percent of the open space.
    return 1 + (Player::TimeTotal < 60 ? 1 : 0) + (Persent > 105 ? 1 : 0);
}

void BaseMap::CompleteLevel() {
    const int stars = CountStars();
    Player* cutter = Torvik.Get();
    if (cutter) {
        cutter->OnLevelCompl();
    }
    SetPauseInteractable(false);
    int starPoints = 0;
    if (LevelCmpl* panel = levelComplPanel.Get()) {
        panel->SetupButtons();
        // The panel opens with the stars and also tells what they are worth; without a panel the
        // record gets the bare score. Player::Score itself is left as it was.
        panel->Toggle(stars);
        starPoints = panel->StarPoints(stars);
    }
    RecordWin(Player::Score + starPoints, stars);
    if (cutter) {
        cutter->PauseTikTokSounds();
    }
    StopLogic = true;
}

// A player's own level keeps its record in My levels and opens no shipped level.
void BaseMap::RecordWin(int score, int stars) {
    if (EditorSession::Playing()) {
        EditorSession::RecordWin(score, stars);
        return;
    }
    LevelManager::SaveLevels(GetEngine().prefs);
    LevelRecords::Current().Record(LevelManager::CurrentLevel, score, stars);
}

// Removes at most one enemy per call and returns false when it did, so a caller has to repeat it
// until it returns true. Enemies without RemoveOnPlayerDie stay on the board.
bool BaseMap::RemoveEnemys() {
    NumBombs = 0;
    for (size_t i = 0; i < Enemys.size(); ++i) {
        Balls* enemy = Enemys[i].Get();
        if (enemy && enemy->RemoveOnPlayerDie) {
            // The effect comes before Destroy and the erase, while the enemy is still there to run
            // it.
            enemy->RunDestrEffect();
            GetScene().Destroy(enemy->Object());
            Enemys.erase(Enemys.begin() + static_cast<std::ptrdiff_t>(i));
            return false;
        }
    }
    return true;
}

void BaseMap::DropBomb() {
    // Picks one of four sides: 0 and 1 drop along z = 2 and z = 46 at a random x, the others along
    // x = 2 and x = 62 at a random z.
    const int side = Random::Range(0, 4);
    Vec3 at;
    constexpr float y = BallsBomba::kDropHeight;
    switch (side) {
    case 0: at = {static_cast<float>(Random::Range(4, 60)), y, 2}; break;
    case 1: at = {static_cast<float>(Random::Range(4, 60)), y, 46}; break;
    case 2: at = {2, y, static_cast<float>(Random::Range(3, 46))}; break;
    default: at = {62, y, static_cast<float>(Random::Range(3, 46))}; break;
    }
    if (EnemyB) {
        GameObject& bomb = GetScene().Instantiate(EnemyB, at);
        if (Balls* ball = bomb.GetComponent<Balls>()) {
            ball->InitOldPos(bomb.transform.position);
            // The opposite of what CreateEnemy sets: an enemy from the level collides by
            // CM_FILLED, a bomb by CM_EMPTY.
            ball->CollisionID = CM_EMPTY;
            ball->affectFilling = false;
            Enemys.emplace_back(ball);
            ++NumBombs;
        }
    }
    // Reset even when there is no bomb template, so the next try waits its full time again.
    TimeToBomba = 0;
}

void BaseMap::CreateGrid() {
    Enemys = {};
    // Each grid is one cell larger than the board both ways; the loops over the board stop at MaxX
    // - 1 and MaxY - 1.
    const int w = MaxX + 1;
    const int h = MaxY + 1;
    Grid = std::make_unique<IntGrid>(w, h);
    GridForStatic = std::make_unique<IntGrid>(w, h);
    CopyGrid = std::make_unique<IntGrid>(w, h);
    TmpGrid = std::make_unique<IntGrid>(w, h);
    FillGrid = std::make_unique<IntGrid>(w, h);
}

void BaseMap::InitGrids() {
    for (int x = 0; x < MaxX; ++x) {
        for (int y = 0; y < MaxY; ++y) {
            (*FillGrid)(x, y) = (*Grid)(x, y);
            (*GridForStatic)(x, y) = (*Grid)(x, y);
        }
    }
}

void BaseMap::SetFilled(int x, int y) {
    (*Grid)(x, y) = CM_FILLED;
}

bool BaseMap::IsPossibleToMove(int x, int y) const {
    // The outermost cells are refused even when empty, and so is every cell while there is no
    // grid.
    return Grid && x >= 1 && x <= MaxX - 2 && y >= 1 && y <= MaxY - 2 && (*Grid)(x, y) == CM_EMPTY;
}

// The cells that touch a coordinate, edges included: 3.5 lies in cell 3 alone, while 3.0 is the
// edge between cells 2 and 3 and gives both. At 0 and at `count` the span is held to the first and
// the last cell. Off the board it is empty, with last below first, so a loop over it does not run.
BaseMap::CellSpan BaseMap::CellsContaining(float c, int count) {
    if (!(c >= 0 && c <= static_cast<float>(count))) {
        return {0, -1};  // outside the board, or not a number
    }
    return {std::max(0, static_cast<int>(std::ceil(c)) - 1), std::min(count - 1, static_cast<int>(std::floor(c)))};
}

Cell BaseMap::GetPlayerCurrentXY() const {
    const Player* cutter = Torvik.Get();
    if (!Grid || !cutter) {
        return {0, 0};
    }
    const Vec3& p = cutter->GetTransform().position;
    const CellSpan xs = CellsContaining(p.x, MaxX);
    const CellSpan ys = CellsContaining(p.z, MaxY);
    if (xs.first > xs.last || ys.first > ys.last) {
        // Cell (0, 0) also stands for a player off the board or a missing one, so the caller
        // cannot tell these apart from the real corner.
        return {0, 0};
    }
    return {xs.first, ys.first};  // on a shared edge the smaller x, then the smaller y
}

float BaseMap::SurfaceHeightAt(const Vec3& p) const {
    if (!Grid) {
        return 0;
    }
    // floor, not a plain cast, so that -0.5 becomes -1 and lies off the board instead of in cell
    // 0.
    const int x = static_cast<int>(std::floor(p.x));
    const int y = static_cast<int>(std::floor(p.z));
    const bool filled = x >= 0 && y >= 0 && x < MaxX && y < MaxY && (*Grid)(x, y) == CM_FILLED;
    return filled ? GroundTop() : 0;
}

bool BaseMap::CanPlayerStop() const {
    const Player* cutter = Torvik.Get();
    if (!Grid || !cutter) {
        return false;
    }
    const Vec3& p = cutter->GetTransform().position;
    const CellSpan xs = CellsContaining(p.x, MaxX);
    const CellSpan ys = CellsContaining(p.z, MaxY);
    // On an edge or a corner two or four cells are looked at, and one that is not empty is enough.
    // At x = 3, z = 5.5 these are (2, 5) and (3, 5). Off the board there are none, and the answer
    // is false.
    for (int x = xs.first; x <= xs.last; ++x) {
        for (int y = ys.first; y <= ys.last; ++y) {
            if ((*Grid)(x, y) != CM_EMPTY) {
                return true;
            }
        }
    }
    return false;
}

void BaseMap::SetDifficculty() {
    Settings = {.ScoreScale = 1.5f, .EnemySpeedScale = 1.0f, .EnemyDec = 0, .PossibleCrossWay = false, .MaxBombs = 3};
}

MaterialRef BaseMap::GetWpMaterial() const {
    // Gaps may be shorter than Up, which sets the range of upIndex, so the index is checked and a
    // missing material gives null.
    return upIndex >= 0 && static_cast<size_t>(upIndex) < Gaps.size() ? Gaps[static_cast<size_t>(upIndex)]
                                                                       : nullptr;
}

void BaseMap::ShowLevel(int level) {
    if (Text* label = LevText.Get()) {
        const EditorSession::CustomLevel* own = EditorSession::Playing();
        label->text = own ? own->Title() : std::to_string(level);
    }
}

void BaseMap::LoadMap(int LevIndex) {
    // Comes first because PlaceEnemies reads EnemyDec from these settings.
    SetDifficculty();
    ShowLevel(LevIndex);
    Persent = 0;
    JustFilledNumber = 0;
    // The remainder is kept from 0 to 4 for any number: level 7 gives 2, level 5 gives 0 and -1
    // gives 4.
    Acceleration->Init(((LevIndex % 5) + 5) % 5);
    if (!Up.empty()) {
        upIndex = WrapIndex(LevIndex, Up.size());
    }
    if (!Down.empty()) {
        downIndex = WrapIndex(LevIndex, Down.size());
        if (GameObject* quad = plane.Get()) {
            quad->renderer.material = Down[static_cast<size_t>(downIndex)];
        }
    }
    loadError.clear();
    std::vector<int> data;
    if (ReadLevel(LevIndex, &data)) {
        for (int x = 0; x < MaxX; ++x) {
            for (int y = 0; y < MaxY; ++y) {
                // The level's data runs column by column: cell (2, 3) is entry 2 * MaxY + 3.
                const int v = data[static_cast<size_t>(x * MaxY + y)];
                // An enemy's code matches neither branch, and its cell keeps the value of the new
                // grid. This is why CreateGrid has to run before each load.
                if (v == kFileFilled) {
                    (*Grid)(x, y) = CM_FILLED;
                } else if (v == kFileEmpty) {
                    (*Grid)(x, y) = CM_EMPTY;
                }
            }
        }
        PlaceEnemies(data, LevIndex);
    }
    UpdateGapsAndStaticMesh();  // a load in place comes long after the first frame drew the old level
    // Counts the empty cells at the start, by which GetPersent divides, so it must follow the
    // writing of the grid and come before GetPersent.
    GetPersentFirstTime();
    Persent = GetPersent();
}

bool BaseMap::ReadLevel(int LevIndex, std::vector<int>* data) {
    if (const EditorSession::CustomLevel* custom = EditorSession::Playing()) {
        *data = custom->board.Data();  // the editor lets no board with a loader's fault be played
        return true;
    }
    const std::string name = "Levels/" + std::to_string(LevIndex);
    std::string error;
    const auto text = GetEngine().assets.LoadText(name, &error, TextFile::kLevelLimit);
    if (!text) {
        ReportLoadError(LevIndex, error);
        return false;
    }
    // Puts the file's path before the reason. On each failure `data` is left untouched and the
    // caller gets false.
    const auto fail = [&](const std::string& why) {
        ReportLoadError(LevIndex, GetEngine().assets.PathOf(name).string() + ": " + why);
        return false;
    };
    const size_t cells = static_cast<size_t>(MaxX * MaxY);
    auto level = LevelData::Parse(*text, cells, &error);
    if (!level) {
        return fail(error);
    }
    const std::vector<LevelFault> faults = LevelCheck::Check(level->data, MaxX, MaxY);
    // Check lists all it finds, but only a fault that LoaderFault picks out stops the level from
    // loading.
    if (const LevelFault* fault = LevelCheck::LoaderFault(faults)) {
        return fail(fault->english);
    }
    *data = std::move(level->data);
    return true;
}

void BaseMap::ReportLoadError(int LevIndex, const std::string& problem) {
    loadError = "level " + std::to_string(LevIndex) + " could not be loaded: " + problem;
    Log::Error(loadError);
    // It outlasts the load, as ResetAll and Replay clear StopLogic before LoadMap runs.
    StopLogic = true;  // nothing to play on an empty board
    if (Text* message = MessageText.Get()) {
        message->text = LocalizationReader::Compose("LevelLoadFailed", "Level {0} could not be loaded",
                                                    std::to_string(LevIndex));
    }
}

void BaseMap::PlaceEnemies(const std::vector<int>& data, int LevIndex) {
    // With thinning on, one ball, one heavy and one harvester can be left out. SetDifficculty sets
    // EnemyDec to 0, which turns it off, and every enemy in the data is then asked for.
    const bool thinning = Settings->EnemyDec > 0;
    bool ballLeftOut = false;
    int heavyCells = 0;
    int harvestersPlaced = 0;
    bool harvesterLeftOut = false;
    int ballsPlaced = 0;
    for (int x = 0; x < MaxX; ++x) {
        for (int y = 0; y < MaxY; ++y) {
            const std::optional<EnemyKind> kind = CellCodes::EnemyAt(data[static_cast<size_t>(x * MaxY + y)]);
            if (!kind) {
                continue;
            }
            switch (*kind) {
            case EnemyKind::Ball:
                // Thinning drops the first ball met, going up y within each x.
                if (thinning && !ballLeftOut) {
                    ballLeftOut = true;
                } else if (Balls* ball = CreateEnemy(Enemy, x, y)) {
                    ball->InitMaterial(LevIndex);
                    // The first two balls keep the level's own material; from the third on, the
                    // next level's replaces it.
                    if (ballsPlaced >= 2) {
                        ball->InitMaterial(LevIndex + 1);
                    }
                    ++ballsPlaced;
                }
                break;
            case EnemyKind::Heavy:
                // The cell is counted only while thinning is on, and the third heavy is the one
                // left out.
                if (!(thinning && ++heavyCells == 3)) {
                    if (auto* heavy = dynamic_cast<BallsHeavy*>(CreateEnemy(EnemyH, x, y))) {
                        heavy->brickMat = GetWpMaterial();
                        heavy->InitMaterial(LevIndex);
                    }
                }
                break;
            case EnemyKind::Harvester:
                // Left out only once one harvester stands, so thinning never takes the only one;
                // the second is dropped and later ones are placed.
                if (thinning && harvestersPlaced >= 1 && !harvesterLeftOut) {
                    harvesterLeftOut = true;
                } else if (auto* harvester = dynamic_cast<Harvester*>(CreateEnemy(EnemyHarvester, x, y))) {
                    harvester->brickMat = GetWpMaterial();
                    harvester->SetStartXY(x, y);
                    ++harvestersPlaced;
                }
                break;
            case EnemyKind::Super:
                if (auto* super = dynamic_cast<SuperBall*>(CreateEnemy(SBall, x, y))) {
                    super->brickMat = GetWpMaterial();
                    super->InitMaterial(LevIndex);
                }
                break;
            case EnemyKind::Bomb: break;  // bombs fall from the sky, never from a level file
            }
        }
    }
}

Balls* BaseMap::CreateEnemy(const Template& from, int x, int y) {
    // Null when the template is missing or its object has no Balls; dynamic_cast passes a null on,
    // so the callers need one check for both cases.
    if (!from) {
        return nullptr;
    }
    GameObject& object = GetScene().Instantiate(from, GetPositionCorr(x, y));
    Balls* ball = object.GetComponent<Balls>();
    if (!ball) {
        return nullptr;
    }
    ball->CollisionID = CM_FILLED;
    // The starting position is also the old one, so the ball's first step is not measured from
    // some other place.
    ball->InitOldPos(object.transform.position);
    Enemys.emplace_back(ball);
    return ball;
}

void BaseMap::ResetAll() {
    TimeToBomba = 0;
    NumBombs = 0;
    if (Player* cutter = Torvik.Get()) {
        cutter->Reset();
    }
    StopLogic = false;
    isLevelCompl = false;
    // The objects are destroyed before the list is emptied, as the list is what leads to them
    // here. An enemy already gone is skipped.
    for (const Ref<Balls>& enemy : Enemys) {
        if (enemy) {
            GetScene().Destroy(enemy->Object());
        }
    }
    Enemys = {};
    CreateGrid();
}

int BaseMap::CountCells(const IntGrid& grid, int code) const {
    int count = 0;
    for (int x = 0; x < MaxX; ++x) {
        for (int y = 0; y < MaxY; ++y) {
            count += grid(x, y) == code ? 1 : 0;
        }
    }
    return count;
}

void BaseMap::GetPersentFirstTime() {
    // Taken once per load; captures shrink the count of empty cells but never this base.
    StartEmpty = CountCells(*Grid, CM_EMPTY);
    PersStartFilled = 0;
}

float BaseMap::GetPersent() const {
    // Also keeps the division below from dividing by zero.
    if (StartEmpty == 0) {
        return 100;  // a board without open space counts as done
    }
    // The share of the starting open space that is no longer empty: 2000 cells at the start and
    // 500 left give 75.
    return 100.0f - static_cast<float>(CountCells(*Grid, CM_EMPTY)) * 100.0f / static_cast<float>(StartEmpty);
}
