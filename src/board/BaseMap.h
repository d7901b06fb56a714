#pragma once

#include "board/Cell.h"
#include "board/DIFFICULT.h"
#include "board/EnemySpeed.h"
#include "board/IntGrid.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/PlayState.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Vec.h"

#include <memory>
#include <string>
#include <vector>

class Balls;
class Button;
class DynamiMesh;
class GameCmpPanel;
class GameOverDlg;
class GapMesh;
class HelpPanel;
class LevelCmpl;
class Link;
class PauseMenu;
class Player;
class SceneFader;
class StaticMesh;

// The board: the cell grids, the level on them, the enemies and the game's progress toward the target.
class BaseMap : public Component {
    struct PlayPart {
        bool StopLogic = false;
        DIFFICULT Settings{};
        float BoxHalfH = 1;
        EnemySpeed Acceleration{};
        bool IsLogEventFail = false;
    };

public:
    static constexpr int CM_EMPTY = 0;
    static constexpr int CM_WALL = 1;
    static constexpr int CM_FILLED = 2;
    static constexpr int CM_ENEMY = 3;
    static constexpr int CM_NO_WAY = 4;
    static constexpr int CM_JUST_FILLED = 10;

    Ref<Text> debugAds;  // scene
    static inline PlayField<&PlayPart::StopLogic> StopLogic;
    float deltaTime = 0;
    float Fps = 0;
    int OlareadyRated = 0;
    static inline PlayField<&PlayPart::Settings> Settings;
    Ref<SceneFader> sceneFader;  // scene
    std::unique_ptr<IntGrid> Grid;
    std::unique_ptr<IntGrid> GridForStatic;
    std::unique_ptr<IntGrid> CopyGrid;
    std::unique_ptr<IntGrid> TmpGrid;
    std::unique_ptr<IntGrid> FillGrid;
    bool FirstInit = false;
    int CurLevIndex = 0;
    int MaxX = 64;  // scene
    int MaxY = 48;  // scene
    static inline PlayField<&PlayPart::BoxHalfH> BoxHalfH;
    bool IsFillPossible = true;
    ClipRef fillClip;      // scene
    ClipRef gameOverClip;  // scene: the losing cue as the game-over panel opens
    Ref<Player> Torvik;
    ObjectRef Floor;
    ObjectRef FrontBorder;          // scene
    std::vector<MaterialRef> Up;    // scene
    std::vector<MaterialRef> Down;  // scene
    std::vector<MaterialRef> Gaps;  // scene
    ObjectRef GapPlane;             // scene
    int upIndex = 0;
    int downIndex = 0;
    Ref<DynamiMesh> TrisDynamic;  // scene
    Ref<StaticMesh> TrisStatic;   // scene
    Ref<GapMesh> TrisGap;         // scene
    std::vector<Ref<Balls>> Enemys;
    Template Enemy;           // scene
    Template EnemyH;          // scene
    Template EnemyB;          // scene
    Template EnemyHarvester;  // scene
    Template SBall;           // scene
    int JustFilledNumber = 0;
    float TimeToBomba = 0;
    int NumBombs = 0;
    ObjectRef plane;
    static inline PlayField<&PlayPart::Acceleration> Acceleration;
    Ref<Text> LevText;      // scene
    Ref<Image> PersentImg;  // scene
    float Persent = 0;
    int PersStartFilled = 0;
    int StartEmpty = 0;
    bool isLevelCompl = false;
    Ref<Button> pauseBtn;  // scene
    Ref<PauseMenu> pausePanel;       // scene
    Ref<LevelCmpl> levelComplPanel;  // scene
    Ref<GameOverDlg> goPanel;        // scene
    Ref<GameCmpPanel> gComplPanel;   // scene
    Ref<HelpPanel> helpPanel;        // scene
    Ref<Link> storeLink;             // scene: holds the store rating link that RateApp opens
    bool HelpShown = false;
    float hst = 0;
    Ref<Text> txtRew;  // scene
    float intTime = 0;
    Ref<Text> intText;  // scene
    static inline PlayField<&PlayPart::IsLogEventFail> IsLogEventFail;

    // Our own: a level that could not be loaded says why, in the log, here and on screen.
    std::string loadError;
    Ref<Text> MessageText;  // scene

    void OnBegin() override;
    void Tick() override;

    // Grid operations.
    void CreateGrid();
    void InitGrids();
    void SetFilled(int x, int y);
    static Vec3 GetPosition(int x, int y) { return {static_cast<float>(x), 0, static_cast<float>(y)}; }
    static Vec3 GetPositionCorr(int x, int y) {
        return {static_cast<float>(x) + 0.5f, 1, static_cast<float>(y) + 0.5f};
    }
    bool IsPossibleToMove(int x, int y) const;
    Cell GetPlayerCurrentXY() const;
    bool CanPlayerStop() const;
    // The top of filled ground, and the height of the board's surface under a world point (0 off the board
    // and over open floor): what a drawing of this board stands shadows and land on.
    float GroundTop() const { return 2 * BoxHalfH; }
    float SurfaceHeightAt(const Vec3& p) const;
    static bool PointInsideSquare(float left, float right, float bottom, float top, float x, float y) {
        return left <= x && x <= right && bottom <= y && y <= top;
    }

    // Level loading and difficulty.
    void LoadMap(int LevIndex);
    void SetDifficculty();
    void ResetAll();
    MaterialRef GetWpMaterial() const;
    // Creates the enemies of the file codes 2 to 5, thinned as `Settings.EnemyDec` asks.
    void PlaceEnemies(const std::vector<int>& data, int LevIndex);

    // Capture.
    void MakeMapCopy();
    void RecursFill(int x, int y);
    void Grid_From_CopyGrid();
    void Fill_FromCopyGrid();
    void CalcJustFiled();
    int GetJustFiled();
    void FillSucessesful();
    void GetPersentFirstTime();
    float GetPersent() const;
    // Board cells (the outside row and column left out) of one code.
    int CountCells(const IntGrid& grid, int code) const;
    bool CheckLevelCompl();
    bool RemoveEnemys();
    // The trail just closed on ground: fill it and every enemy-free region it cut off.
    void Capture();

    // Frame loop.
    void BallsWallsCollision();
    void UpdateGapsAndStaticMesh();
    void UpdateAllMeshes();

    // Level flow: the commands behind the panels' buttons.
    void ShowGUIPanel();
    void Pause_ContinueLevel();
    void Pause_ReplayLevel();
    void Pause_LevelSelect();
    void LevCompl_ReplayLevel();
    void LevCompl_PlayNextLevel();
    void LevCompl_LevelSelect();
    void GO_ReplayLevel();
    void GO_LevelSelect();
    void GameCompl_LevelSelect();
    void ToMenu();
    void CloseHelp();
    void RateApp();
    void Replay();
    void LogEvent(const std::string& Event);
    // The second copy of the board scene that the level after `completedLevel` plays in.
    static std::string NextLevelScene(int completedLevel);

private:
    // The board cells whose squares contain the point, as index ranges; empty when none does.
    struct CellSpan {
        int first;
        int last;
    };
    static CellSpan CellsContaining(float coordinate, int count);
    bool ReadLevel(int LevIndex, std::vector<int>* data);
    // The HUD's level label: the number, or a player's own level's title.
    void ShowLevel(int level);
    void ReportLoadError(int LevIndex, const std::string& problem);
    Balls* CreateEnemy(const Template& from, int x, int y);
    void DropBomb();
    void CheckHelp(float dt);
    void RequestRewardedAd();
    // The level-complete or the game-over panel is up: the board's own sounds go quiet under it.
    bool EndPanelShown() const;
    void HandleGameOver();
    void BeginGameOver();
    // While the screen fades to another scene no panel opens or closes and the board holds still.
    static bool SceneChanging();
    void SetPauseInteractable(bool value);
    void FadeTo(const std::string& scene);
    void RemovePickups();
    void ReloadLevel();
    int CountStars() const;
    void CompleteGame();
    void CompleteLevel();
    void RecordWin(int score, int stars);
    void RunPlay(float dt);
    void RunBombTimer(float dt);
    bool CaptureTriggered() const;
    void CollideEnemyPairs();
    void CopyBoardCells(const IntGrid& from, IntGrid& to) const;
    void FillRegion(const std::vector<Cell>& cells);
};
