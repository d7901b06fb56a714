#include "board/BaseMap.h"

#include "board/LevelData.h"
#include "enemies/Balls.h"
#include "enemies/BallsHeavy.h"
#include "enemies/Harvester.h"
#include "enemies/SuperBall.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "ui/LevelManager.h"
#include "ui/SceneFader.h"

#include <algorithm>
#include <cmath>

namespace {
// Level numbers start at 1; the remainder is kept non-negative for any number.
int WrapIndex(int levIndex, size_t count) {
    const int n = static_cast<int>(count);
    return ((levIndex - 1) % n + n) % n;
}

enum FileCode { kFileEmpty = 0, kFileFilled = 1, kFileBall = 2, kFileHeavy = 3, kFileHarvester = 4, kFileSuper = 5 };
}  // namespace

void BaseMap::ResetStatics() {
    StopLogic = false;
    Settings = {};
    BoxHalfH = 1;
    Acceleration = {};
    EnemySpeed::ResetStatics();
    IsLogEventFail = false;
}

void BaseMap::OnBegin() {
    hst = 0;
    HelpShown = false;
    OlareadyRated = GetEngine().prefs.GetInt("Rated", 0);
    Torvik = GetScene().FindComponentWithTag<Player>("Player");
    Floor = GetScene().FindWithTag("FloorTag");

    GameObject& quad = GetScene().CreateObject("FloorQuad");
    quad.tag = "FloorTag";
    quad.renderer.model = "quad";
    quad.transform.rotation = Quat::AngleAxis(90, {1, 0, 0});
    quad.transform.position = {32, 0, 24};
    quad.transform.scale = {64, 48, 1};
    plane = &quad;

    upIndex = 0;
    downIndex = 0;
    CreateGrid();
    LoadMap(LevelManager::CurrentLevel);
    if (Text* status = txtRew.Get()) {
        status->text = "CreateAndLoadRewardedAd() : ERROR";  // no ad manager in this scene
    }
}

void BaseMap::Tick() {
    const float dt = Time::deltaTime;
    intTime += dt;
    if (Text* label = LevText.Get()) {
        label->text = std::to_string(LevelManager::CurrentLevel);
    }
    if (Image* bar = PersentImg.Get()) {
        bar->fillAmount = std::min(Persent / 100.0f, 1.0f);
    }
    deltaTime += (dt - deltaTime) * 0.1f;
    Fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    if (!(StopLogic && SceneFader::isFading)) {
        TimeToBomba += dt;
        if (TimeToBomba > 10 && NumBombs <= Settings.MaxBombs) {
            DropBomb();
        }
        Acceleration.Update();
    }
}

void BaseMap::DropBomb() {
    const int side = Random::Range(0, 4);
    Vec3 at;
    switch (side) {
    case 0: at = {static_cast<float>(Random::Range(4, 60)), 12, 2}; break;
    case 1: at = {static_cast<float>(Random::Range(4, 60)), 12, 46}; break;
    case 2: at = {2, 12, static_cast<float>(Random::Range(3, 46))}; break;
    default: at = {62, 12, static_cast<float>(Random::Range(3, 46))}; break;
    }
    if (EnemyB) {
        GameObject& bomb = GetScene().Instantiate(EnemyB, at);
        if (Balls* ball = bomb.GetComponent<Balls>()) {
            ball->InitOldPos(bomb.transform.position);
            ball->CollisionID = CM_EMPTY;
            ball->affectFilling = false;
            Enemys.emplace_back(ball);
            ++NumBombs;
        }
    }
    TimeToBomba = 0;
}

void BaseMap::CreateGrid() {
    Enemys = {};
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
    return Grid && x >= 1 && x <= MaxX - 2 && y >= 1 && y <= MaxY - 2 && (*Grid)(x, y) == CM_EMPTY;
}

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
        return {0, 0};
    }
    return {xs.first, ys.first};  // on a shared edge the smaller x, then the smaller y
}

bool BaseMap::CanPlayerStop() const {
    const Player* cutter = Torvik.Get();
    if (!Grid || !cutter) {
        return false;
    }
    const Vec3& p = cutter->GetTransform().position;
    const CellSpan xs = CellsContaining(p.x, MaxX);
    const CellSpan ys = CellsContaining(p.z, MaxY);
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
    return upIndex >= 0 && static_cast<size_t>(upIndex) < Gaps.size() ? Gaps[static_cast<size_t>(upIndex)]
                                                                       : nullptr;
}

void BaseMap::LoadMap(int LevIndex) {
    SetDifficculty();
    if (Text* label = LevText.Get()) {
        label->text = std::to_string(LevIndex);
    }
    Persent = 0;
    JustFilledNumber = 0;
    Acceleration.Init(((LevIndex % 5) + 5) % 5);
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
                const int v = data[static_cast<size_t>(x * MaxY + y)];
                if (v == kFileFilled) {
                    (*Grid)(x, y) = CM_FILLED;
                } else if (v == kFileEmpty) {
                    (*Grid)(x, y) = CM_EMPTY;
                }
            }
        }
        PlaceEnemies(data, LevIndex);
    }
    GetPersentFirstTime();
    Persent = GetPersent();
}

bool BaseMap::ReadLevel(int LevIndex, std::vector<int>* data) {
    const std::string name = "Levels/" + std::to_string(LevIndex);
    std::string error;
    const auto text = GetEngine().assets.LoadText(name, &error);
    if (!text) {
        ReportLoadError(LevIndex, error);
        return false;
    }
    auto level = LevelData::Parse(*text, static_cast<size_t>(MaxX * MaxY), &error);
    if (!level) {
        ReportLoadError(LevIndex, GetEngine().assets.PathOf(name).string() + ": " + error);
        return false;
    }
    *data = std::move(level->data);
    return true;
}

void BaseMap::ReportLoadError(int LevIndex, const std::string& problem) {
    loadError = "level " + std::to_string(LevIndex) + " could not be loaded: " + problem;
    Log::Error(loadError);
    StopLogic = true;  // nothing to play on an empty board
    if (Text* message = MessageText.Get()) {
        message->text = "Level " + std::to_string(LevIndex) + " could not be loaded";
    }
}

void BaseMap::PlaceEnemies(const std::vector<int>& data, int LevIndex) {
    const bool thinning = Settings.EnemyDec > 0;
    bool ballLeftOut = false;
    int heavyCells = 0;
    int harvestersPlaced = 0;
    bool harvesterLeftOut = false;
    int ballsPlaced = 0;
    for (int x = 0; x < MaxX; ++x) {
        for (int y = 0; y < MaxY; ++y) {
            switch (data[static_cast<size_t>(x * MaxY + y)]) {
            case kFileBall:
                if (thinning && !ballLeftOut) {
                    ballLeftOut = true;
                } else if (Balls* ball = CreateEnemy(Enemy, x, y)) {
                    ball->InitMaterial(LevIndex);
                    if (ballsPlaced >= 2) {
                        ball->InitMaterial(LevIndex + 1);
                    }
                    ++ballsPlaced;
                }
                break;
            case kFileHeavy:
                if (!(thinning && ++heavyCells == 3)) {
                    if (auto* heavy = dynamic_cast<BallsHeavy*>(CreateEnemy(EnemyH, x, y))) {
                        heavy->brickMat = GetWpMaterial();
                        heavy->InitMaterial(LevIndex);
                    }
                }
                break;
            case kFileHarvester:
                if (thinning && harvestersPlaced >= 1 && !harvesterLeftOut) {
                    harvesterLeftOut = true;
                } else if (auto* harvester = dynamic_cast<Harvester*>(CreateEnemy(EnemyHarvester, x, y))) {
                    harvester->brickMat = GetWpMaterial();
                    harvester->SetStartXY(x, y);
                    ++harvestersPlaced;
                }
                break;
            case kFileSuper:
                if (auto* super = dynamic_cast<SuperBall*>(CreateEnemy(SBall, x, y))) {
                    super->brickMat = GetWpMaterial();
                    super->InitMaterial(LevIndex);
                }
                break;
            default: break;
            }
        }
    }
}

Balls* BaseMap::CreateEnemy(const Template& from, int x, int y) {
    if (!from) {
        return nullptr;
    }
    GameObject& object = GetScene().Instantiate(from, GetPositionCorr(x, y));
    Balls* ball = object.GetComponent<Balls>();
    if (!ball) {
        return nullptr;
    }
    ball->CollisionID = CM_FILLED;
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
    StartEmpty = CountCells(*Grid, CM_EMPTY);
    PersStartFilled = 0;
}

float BaseMap::GetPersent() const {
    if (StartEmpty == 0) {
        return 100;  // a board without open space counts as done
    }
    return 100.0f - static_cast<float>(CountCells(*Grid, CM_EMPTY)) * 100.0f / static_cast<float>(StartEmpty);
}
