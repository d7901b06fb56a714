/*
 * Splits the cutter's data in two. Clock, score, bonus slots and State are reached through static
 * PlayField members, so static methods such as StopAllBonuses need no Player at hand; lives,
 * motion, trail and sounds belong to the component. State decides which step Tick runs, while the
 * current and previous cells tie the cutter's position to the trail in Way. OnBegin has to run
 * before the first Tick, since it looks up the map and camera and starts the first birth.
 */
#pragma once

#include "board/Cell.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/PlayState.h"
#include "platform/Sequence.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "platform/Text.h"
#include "platform/Vec.h"
#include "player/BonusData.h"
#include "player/SingleUseBonusData.h"
#include "player/WayNode.h"

#include <cstdint>
#include <string>
#include <vector>

class BaseMap;
class Camera;

// The player's cutter: steering, the trail, death and rebirth, the clock, score and lives.
class Player : public Component {
public:
    // Order and values carry meaning: IsMoving tests the range 1 to 4, commands are refused from
    // cmDestruction up, and StateName uses the value as an index. A new state has to fit all of
    // these.
    enum STATE : int32_t {
        cmIdle = 0,
        cmMoveLeft = 1,
        cmMoveRight = 2,
        cmMoveUp = 3,
        cmMoveDown = 4,
        cmDestruction = 5,
        cmBorning = 6,
        cmAwaitBorning = 7,
        cmLevelCompleted = 8,
        cmGameOverPrepare = 9,
        cmGameOver = 10,
        cmGameCompleted = 11,
    };

private:
    struct PlayPart {
        float TimeLeft = 0;
        float TimeTotal = 0;
        int32_t Score = 0;
        BonusData EnemySpeed{};
        BonusData PlayerSpeed{};
        SingleUseBonusData CameraSlope{};
        SingleUseBonusData PlayerTime{};
        SingleUseBonusData PlayerLife{};
        SingleUseBonusData PlayerScoreBonus{};
        STATE State = cmIdle;
    };

public:
    // Null until OnPlayerBorn points it at the object's own renderer.
    Renderer* rend = nullptr;
    std::vector<Template> Fireworks;  // scene
    float angle = 0;
    float goShowTime = 0;
    float fwRunTime = 0;
    std::vector<ClipRef> FwExpl;  // scene
    ClipRef LevCmpClip;           // scene
    // While set, UpdateTickSound neither starts nor stops the tick.
    bool TitTokPaused = false;
    static constexpr float lowTime = 10;
    static inline PlayField<&PlayPart::TimeLeft> TimeLeft;
    static inline PlayField<&PlayPart::TimeTotal> TimeTotal;
    Ref<Text> TimeText;  // scene
    static inline PlayField<&PlayPart::Score> Score;
    Ref<Text> ScoreText;  // scene
    int32_t Lifes = 0;
    Ref<Text> LifesText;  // scene
    static inline PlayField<&PlayPart::EnemySpeed> EnemySpeed;
    static inline PlayField<&PlayPart::PlayerSpeed> PlayerSpeed;
    static inline PlayField<&PlayPart::CameraSlope> CameraSlope;
    static inline PlayField<&PlayPart::PlayerTime> PlayerTime;
    static inline PlayField<&PlayPart::PlayerLife> PlayerLife;
    static inline PlayField<&PlayPart::PlayerScoreBonus> PlayerScoreBonus;
    float InitialYp = 3;  // scene
    float deathDelay = 0;
    // Latched by an enemy's touch and cleared by OnPlayerBorn and Reset.
    bool AlreadyCollided = false;
    // Units per second. dVel is the acceleration that Fall and Drop add to it; MoveAlong leaves
    // dVel aside.
    Vec3 vel;
    Vec3 dVel;
    static inline PlayField<&PlayPart::State> State;
    Ref<BaseMap> Map;
    Ref<Camera> mainCamera;
    Template CubeWp;  // scene
    int32_t x = 0;
    int32_t y = 0;
    // The last cell added to the trail, or the birth cell before there is one.
    int32_t prev_x = 0;
    int32_t prev_y = 0;
    Vec3 URBound;
    Vec3 DLBound;
    // Set by a move, cleared at birth and when the key of the current direction is released. While
    // it holds, FillPlayerPath lets the cutter run on.
    bool isCtrlKeyPressesd = false;
    float playerSpeed = 10;  // scene
    // Oldest cell first, so the last entry is the one nearest the cutter.
    std::vector<WayNode> Way;
    ObjectRef mdlBody;  // scene
    // Extra height above InitialYp: climbs towards 3 while the cutter passes over trail cells and
    // sinks towards 0 at rest.
    float lerp_MR_time = 0;
    Template wayExplParticle;     // scene
    Template playerExplParticle;  // scene
    Ref<AudioSource> AudioSrc;    // scene
    bool IsTikTokPlayed = false;
    Ref<AudioSource> TimeAudioSrc;  // scene
    ClipRef timeClip;               // scene
    ClipRef rotorClip;              // scene
    ClipRef wayDestrClip;           // scene
    ClipRef playerExplClip;         // scene
    ClipRef playerCollisionClip;    // scene
    // Keeps AddWayPoint from starting the rotor again each tick; cleared when the cutter stops,
    // fills its trail or is reborn.
    bool isMoved = false;

    static const char* StateName(STATE state);
    static bool PossibleToGetBonus();
    static void StopAllBonuses();

    void OnBegin() override;
    void Tick() override;
    void OnTouch(GameObject& other) override;

    // Steering.
    void AcceptMoveCmd(const std::string& Cmd);
    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();
    void StopMovement();
    void Pause();
    // Going from cell {10, 5} to {11, 5} this is true and HitUpDownw false; with no change of cell
    // both are true.
    bool HitLeftRight() const { return y == prev_y; }
    bool HitUpDownw() const { return x == prev_x; }

    // Trail.
    void AddWayPoint(int cx, int cy);
    void AddToPath();
    void CollideWithOwnWay();
    bool IsWayExist() const { return !Way.empty(); }
    void FillPlayerPath();
    void ClearPlayerPath();

    // Death and rebirth.
    void VisualMarkAsDestroyed();
    void DestroyWay();
    void DestroyAllWay();
    void ExplodeWay_1Piece(const Vec3& pos);
    void OnPlayerDie();
    void StartDestroy();
    void OnPlayerBorn();
    void IncLifes() { ++Lifes; }
    bool IsGameOver() const { return State == cmGameOver; }
    bool GameOverFirstCall();
    void RewardContinueLevel();
    void ReplayLevel();
    bool IsWayDestroyed() const { return false; }

    // Clock, score and level end.
    void Reset();
    void PauseTikTokSounds();
    void StopSounds();
    void OnLevelCompl();
    void SetGameCompleted();

private:
    static bool IsMoving(STATE s) { return s >= cmMoveLeft && s <= cmMoveDown; }
    void SetPosition(const Vec3& p) { GetTransform().position = p; }
    Vec3 Position() const { return GetTransform().position; }

    void CheckGameOver();
    void UpdateTickSound();
    void UpdateBonusSlots();
    void UpdateClockAndLabels();
    void ShowCounters() const;
    void Steer();
    void MoveAlong(const Cell& start);
    void WayGapesCheck(const Vec3& oldPos);
    bool KeyboardStep();
    bool StartKeyMove(const char* key, STATE reversal, bool allowed, STATE state, const Vec3& velocity,
                      bool ground);
    void Fall();
    void AwaitBirth();
    void Drop();
    void CelebrationFlight();
    void LaunchFirework();
    void BurstNode(const WayNode& node);
    void RemoveMarkers();
    void ShowModel(bool visible);
    GameObject* SpawnEffect(const Template& effect, const Vec3& at, float upLift, float lifetime);
    Sequence ChangeFailState();
};
