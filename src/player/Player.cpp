/*
 * Runs the cutter as a state machine that Tick steps once per call. Unless a fade, the celebration
 * or BaseMap::StopLogic cuts it short, a tick checks for game over, runs the clock and then hands
 * over to the falling, waiting or dropping step, or to steering. Steering moves the cutter,
 * records the cells it passes in Way, and may end in its death; OnPlayerDie, Fall, AwaitBirth,
 * OnPlayerBorn and Drop then follow one another through State until it is idle again.
 * FillPlayerPath turns the trail into filled cells. OnBegin has to run first, since it finds the
 * map and camera.
 */
#include "player/Player.h"

#include "board/BaseMap.h"
#include "bonuses/BonusController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "presentation/AudioManager.h"
#include "presentation/Camera.h"
#include "ui/SceneFader.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {
// Row 0 is the bottom edge, so a newborn cutter cannot move down: MoveDown needs y > 0.
constexpr Cell kBirthCell{32, 0};
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

void StopSource(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.Get()) {
        s->Stop();
    }
}
}  // namespace

const char* Player::StateName(STATE state) {
    // Indexed by the numeric value of STATE, so the names must keep the enum's order. A negative
    // state becomes a huge index in the cast and also ends as "unknown".
    static constexpr std::array<const char*, 12> kNames{
        "cmIdle",     "cmMoveLeft",     "cmMoveRight",      "cmMoveUp",          "cmMoveDown", "cmDestruction",
        "cmBorning",  "cmAwaitBorning", "cmLevelCompleted", "cmGameOverPrepare", "cmGameOver", "cmGameCompleted"};
    const auto index = static_cast<size_t>(state);
    return index < kNames.size() ? kNames[index] : "unknown";
}

bool Player::PossibleToGetBonus() {
    return State == cmIdle || IsMoving(State);
}

void Player::StopAllBonuses() {
    EnemySpeed->Reset();
    PlayerSpeed->Reset();
    CameraSlope->Reset();
    PlayerTime->Reset();
    PlayerLife->Reset();
    PlayerScoreBonus->Reset();
}

// ---- start-up and the frame step ----

void Player::OnBegin() {
    Score = 0;
    angle = goShowTime = fwRunTime = 0;
    IsTikTokPlayed = false;
    Lifes = 3;
    Way.clear();
    Map = GetScene().FindComponentWithTag<BaseMap>("MapTag");
    if (Map) {
        // Cells count from 0, so MaxX - 1 and MaxY - 1 name the last column and row. MoveAlong
        // stops the cutter at the bounds set here.
        URBound = BaseMap::GetPositionCorr(Map->MaxX - 1, Map->MaxY - 1);
        DLBound = BaseMap::GetPositionCorr(0, 0);
    }
    mainCamera = GetScene().FindComponentWithTag<Camera>("MainCamera");
    for (const auto& [source, clip] : {std::pair{AudioSrc, rotorClip}, std::pair{TimeAudioSrc, timeClip}}) {
        if (AudioSource* s = source.Get()) {
            s->loop = true;
            s->Stop();
            s->clip = clip;
        }
    }
    RegisterMessage("AcceptMoveCmd", [this](const std::string& cmd) { AcceptMoveCmd(cmd); });
    // Reset fills the clock and OnPlayerBorn then sets State to cmBorning, so play opens with the
    // drop onto the board.
    Reset();
    OnPlayerBorn();
}

void Player::Tick() {
    if (SceneFader::isFading) {
        return;
    }
    if (State == cmGameCompleted) {
        CelebrationFlight();
        return;
    }
    const float dt = Time::deltaTime;
    CheckGameOver();
    UpdateTickSound();
    UpdateBonusSlots();
    if (GameObject* body = mdlBody.Get()) {
        // Turns by 1.5 radians a second, about 86 degrees, whatever the frame rate.
        body->transform.rotation = Quat::AngleAxis(1.5f * dt * kRadToDeg, {0, -1, 0}) * body->transform.rotation;
    }
    // This climb stands before the StopLogic return, so it goes on while the game logic is halted.
    if (State == cmLevelCompleted && Position().y < 10) {
        GetTransform().position.y += 10 * dt;
    }
    if (BaseMap::StopLogic) {
        return;
    }
    UpdateClockAndLabels();
    if (State == cmIdle) {
        // Sinks by a tenth of what is left per tick, not per second: 3 becomes 2.7, then 2.43.
        lerp_MR_time = Lerp(lerp_MR_time, 0, 0.1f);
        GetTransform().position.y = InitialYp + lerp_MR_time;
    }
    switch (State) {
    case cmDestruction: Fall(); return;
    case cmAwaitBorning: AwaitBirth(); return;
    case cmBorning: Drop(); return;
    default: break;
    }
    Steer();
    // Steer can end in a collision with the trail; leaving here keeps a key press from overwriting
    // cmDestruction with a move.
    if (State >= cmDestruction && State <= cmGameOver) {
        return;
    }
    if (KeyboardStep()) {
        VisualMarkAsDestroyed();
    }
}

void Player::CheckGameOver() {
    const bool over = State == cmGameOver || State == cmGameOverPrepare;
    // Fall takes the last life and leaves cmAwaitBorning; the next tick gets here before
    // AwaitBirth, so no rebirth follows at zero lives.
    if (Lifes == 0 && !over) {
        State = cmGameOverPrepare;
    }
    if (TimeLeft <= 0 && State != cmGameOver && State != cmGameOverPrepare) {
        State = cmGameOverPrepare;
        StopSource(TimeAudioSrc);
    }
}

// The tick starts once when the clock comes down to `lowTime` and stops when it goes back above.
void Player::UpdateTickSound() {
    if (TitTokPaused) {
        return;
    }
    // With the sound off the flag is not set, so switching the sound on during the last seconds
    // still starts the tick.
    if (TimeLeft <= lowTime && !IsTikTokPlayed && AudioManager::SoundOn != 0) {
        IsTikTokPlayed = true;
        if (AudioSource* tick = TimeAudioSrc.Get()) {
            tick->Play();
        }
    }
    if (TimeLeft > lowTime && IsTikTokPlayed) {
        IsTikTokPlayed = false;
        StopSource(TimeAudioSrc);
    }
}

void Player::UpdateBonusSlots() {
    EnemySpeed->Update();
    PlayerSpeed->Update();
    if (!CameraSlope->LoopPassed) {
        CameraSlope->LoopPassed = true;
        Camera* camera = mainCamera.Get();
        if (camera && CameraSlope->Value >= 1) {
            camera->PrepareRotation();
        }
    }
}

void Player::UpdateClockAndLabels() {
    if (Camera* camera = mainCamera.Get()) {
        camera->SetDistance(static_cast<float>(CameraSlope->Value));
    }
    Lifes += PlayerLife->GetValue();
    Score += PlayerScoreBonus->GetValue();
    TimeLeft += static_cast<float>(PlayerTime->GetValue());
    UpdateTickSound();  // a time pickup may have lifted the clock above the tick's threshold
    // The cap comes before this tick's time is taken off: 55 s plus a pickup of 10 is cut to 60
    // and then counts down.
    if (TimeLeft > 60) {
        TimeLeft = 60;
    }
    TimeLeft -= Time::deltaTime;
    TimeTotal += Time::deltaTime;
    if (TimeLeft < 0) {
        TimeLeft = 0;
    }
    ShowCounters();
}

void Player::ShowCounters() const {
    if (Text* t = TimeText.Get()) {
        // Rounded to the nearest second: 9.5 shows 10, and 0.4 shows 0 while the clock is still
        // running.
        t->text = std::to_string(std::lround(TimeLeft));
    }
    if (Text* t = LifesText.Get()) {
        t->text = std::to_string(Lifes);
    }
    if (Text* t = ScoreText.Get()) {
        t->text = std::to_string(Score);
    }
}

// ---- steering ----

void Player::Steer() {
    if (!Map) {
        return;
    }
    // The cell is read before the move, so the trail records the cell this step started from.
    const Cell start = Map->GetPlayerCurrentXY();
    x = start.x;
    y = start.y;
    if (IsMoving(State)) {
        MoveAlong(start);
    }
}

void Player::MoveAlong(const Cell& start) {
    const Vec3 c = BaseMap::GetPositionCorr(start.x, start.y);
    const Vec3 p0 = Position();
    SetPosition(p0 + vel * (Time::deltaTime * PlayerSpeed->Value));
    WayGapesCheck(p0);
    Vec3 p = Position();
    const STATE direction = State;
    if (direction == cmMoveLeft || direction == cmMoveRight) {
        // Closes 2.5% of the gap to the line of the cutter's row each tick, so a turn made off
        // that line straightens out gradually.
        p.z = Lerp(p.z, c.z, 0.025f);
    } else {
        p.x = Lerp(p.x, c.x, 0.025f);
    }
    // At an edge the cutter is put 0.01 inside the bound, so its next move does not start beyond
    // it.
    if (direction == cmMoveLeft && p.x < DLBound.x) {
        StopMovement();
        p.x = DLBound.x + 0.01f;
    } else if (direction == cmMoveRight && p.x > URBound.x) {
        StopMovement();
        p.x = URBound.x - 0.01f;
    } else if (direction == cmMoveUp && p.z > URBound.z) {
        StopMovement();
        p.z = URBound.z - 0.01f;
    } else if (direction == cmMoveDown && p.z < DLBound.z) {
        StopMovement();
        p.z = DLBound.z + 0.01f;
    }
    p.y = InitialYp + lerp_MR_time;
    SetPosition(p);
    AddWayPoint(start.x, start.y);
}

void Player::WayGapesCheck(const Vec3& oldPos) {
    // Caps one step at 1 unit. At speed 10 a 0.3 s frame would leap 3 units, and since a step adds
    // at most one cell to the trail, cells in between could be left out.
    if (Vec3::Distance(oldPos, Position()) > 1) {
        SetPosition(oldPos + vel.Normalized());
    }
}

void Player::AcceptMoveCmd(const std::string& Cmd) {
    if (BaseMap::StopLogic || State >= cmDestruction) {
        return;
    }
    // True where the map does not let the cutter stop, and also without a map. There a reversal
    // would run the cutter back along its own trail, so it is refused, and Stop is ignored.
    const bool overEmpty = !(Map && Map->CanPlayerStop());
    if (overEmpty && ((Cmd == "Up" && State == cmMoveDown) || (Cmd == "Down" && State == cmMoveUp) ||
                      (Cmd == "Right" && State == cmMoveLeft) || (Cmd == "Left" && State == cmMoveRight))) {
        return;
    }
    if (Cmd == "Up") {
        MoveUp();
    }
    if (Cmd == "Left") {
        MoveLeft();
    }
    if (Cmd == "Right") {
        MoveRight();
    }
    if (Cmd == "Down") {
        MoveDown();
    }
    if (Cmd == "Stop" && !overEmpty) {
        StopMovement();
    }
}

void Player::MoveUp() {
    // State is not tested here: AcceptMoveCmd has already turned away the states from
    // cmDestruction up, and another caller must do the same.
    if (Map && y < Map->MaxY - 1) {
        State = cmMoveUp;
        vel = {0, 0, playerSpeed};
        isCtrlKeyPressesd = true;
    }
}

void Player::MoveDown() {
    if (y > 0) {
        State = cmMoveDown;
        vel = {0, 0, -playerSpeed};
        isCtrlKeyPressesd = true;
    }
}

void Player::MoveLeft() {
    if (x > 0) {
        State = cmMoveLeft;
        vel = {-playerSpeed, 0, 0};
        isCtrlKeyPressesd = true;
    }
}

void Player::MoveRight() {
    if (Map && x < Map->MaxX - 1) {
        State = cmMoveRight;
        vel = {playerSpeed, 0, 0};
        isCtrlKeyPressesd = true;
    }
}

void Player::StopMovement() {
    isMoved = false;
    vel = {};
    // cmLevelCompleted is kept, or the final climb in Tick would break off.
    if (State != cmLevelCompleted) {
        State = cmIdle;
    }
}

void Player::Pause() {
    StopSource(AudioSrc);
    StopSource(TimeAudioSrc);
}

bool Player::KeyboardStep() {
    if (!Map) {
        return true;
    }
    const bool ground = Map->CanPlayerStop();
    const float s = playerSpeed;
    // The keys are tried in turn and each allowed one overwrites the move before it, so up and
    // left pressed in the same frame go left. A refused reversal ends the chain, and Tick then
    // skips VisualMarkAsDestroyed.
    const bool keep = StartKeyMove("up", cmMoveDown, y < Map->MaxY - 1, cmMoveUp, {0, 0, s}, ground) &&
                      StartKeyMove("down", cmMoveUp, y > 0, cmMoveDown, {0, 0, -s}, ground) &&
                      StartKeyMove("left", cmMoveRight, x > 0, cmMoveLeft, {-s, 0, 0}, ground) &&
                      StartKeyMove("right", cmMoveLeft, x < Map->MaxX - 1, cmMoveRight, {s, 0, 0}, ground);
    if (!keep) {
        return false;
    }
    const Input& input = GetEngine().input;
    for (const auto& [state, key] : {std::pair{cmMoveLeft, "left"}, std::pair{cmMoveRight, "right"},
                                     std::pair{cmMoveUp, "up"}, std::pair{cmMoveDown, "down"}}) {
        // Letting go does not stop the cutter; it clears the flag that FillPlayerPath reads to
        // decide whether to bring it to rest.
        if (State == state && input.GetKeyUp(key)) {
            isCtrlKeyPressesd = false;
        }
    }
    return true;
}

// False when a refused reversal ends the frame step.
bool Player::StartKeyMove(const char* key, STATE reversal, bool allowed, STATE state, const Vec3& velocity,
                          bool ground) {
    if (!GetEngine().input.GetKeyDown(key)) {
        return true;
    }
    if (!ground && State == reversal) {
        return false;
    }
    if (allowed) {
        State = state;
        vel = velocity;
        isCtrlKeyPressesd = true;
    }
    return true;
}

// ---- the trail ----

void Player::AddWayPoint(int cx, int cy) {
    if (Map && !Map->IsPossibleToMove(cx, cy)) {
        return;
    }
    AddToPath();
    // Rises 5% of the way to 3 per tick: 0, 0.15, 0.29. Tick lowers it again while the cutter is
    // idle.
    lerp_MR_time = Lerp(lerp_MR_time, 3, 0.05f);
    if (!isMoved) {
        isMoved = true;
        if (AudioSource* rotor = AudioSrc.Get(); rotor && AudioManager::SoundOn == 1) {
            rotor->Play();
        }
    }
}

void Player::AddToPath() {
    // Several ticks can pass in one cell; without this return the second would find that cell in
    // Way and count as running into the trail.
    if (prev_x == x && prev_y == y) {
        return;
    }
    for (const WayNode& node : Way) {
        if (node.p == Cell{x, y}) {
            // Where crossing is allowed the cell is added once more, so Way may hold duplicates.
            if (BaseMap::Settings->PossibleCrossWay) {
                break;
            }
            // This empties Way while the loop is still going over it, so the return must follow at
            // once.
            CollideWithOwnWay();
            return;
        }
    }
    WayPoint* marker = nullptr;
    if (CubeWp) {
        const Vec3 c = BaseMap::GetPositionCorr(x, y);
        GameObject& object = GetScene().Instantiate(CubeWp, {c.x, lerp_MR_time, c.z});
        if (Map) {
            object.renderer.material = Map->GetWpMaterial();
        }
        marker = object.GetComponent<WayPoint>();
    }
    Way.emplace_back(Cell{x, y}, marker);
    prev_x = x;
    prev_y = y;
}

void Player::CollideWithOwnWay() {
    DestroyAllWay();
    AudioManager::Play(wayDestrClip, Position());
    OnPlayerDie();
}

void Player::FillPlayerPath() {
    isMoved = false;
    for (const WayNode& node : Way) {
        // A hit piece loses its marker and its cell is not filled here. The others are all set
        // filled before the map is updated once for the whole trail.
        if (node.IsHit()) {
            GetScene().Destroy(node.WayPointInstance->Object());
        } else if (Map) {
            Map->SetFilled(node.p.x, node.p.y);
        }
    }
    if (Map) {
        Map->UpdateGapsAndStaticMesh();
    }
    StopSource(AudioSrc);
    // Only a cutter on its way comes to rest: a death or a game over in the same frame must stand.
    if (!isCtrlKeyPressesd && IsMoving(State)) {
        StopMovement();
    }
}

void Player::ClearPlayerPath() {
    RemoveMarkers();
    Way.clear();
}

void Player::RemoveMarkers() {
    for (const WayNode& node : Way) {
        if (WayPoint* marker = node.WayPointInstance.Get()) {
            GetScene().Destroy(marker->Object());
        }
    }
}

// ---- death and rebirth ----

void Player::OnTouch(GameObject& other) {
    // A hidden cutter waiting for its rebirth is out of play: one death must cost one life.
    if (State == cmDestruction || State == cmGameOver || State == cmGameCompleted || State == cmAwaitBorning) {
        return;
    }
    if (other.tag == "EnemyTag" && !AlreadyCollided) {
        AlreadyCollided = true;
        DestroyAllWay();
        OnPlayerDie();
    }
}

// Spreads a break along the trail like a fuse: a call marks at most one piece behind and one ahead
// of a hit one, so the break advances tick by tick. With six pieces and just piece 2 hit, one call
// marks 1 and 3.
void Player::VisualMarkAsDestroyed() {
    bool back = false;
    bool forward = false;
    auto hit = [this](int i) { return Way[static_cast<size_t>(i)].IsHit(); };
    auto mark = [this](int i) {
        WayPoint* marker = Way[static_cast<size_t>(i)].WayPointInstance.Get();
        if (marker) {
            marker->SetFlagged();
            marker->Object().SetActive(false);
            ExplodeWay_1Piece(marker->GetTransform().position);
        }
    };
    int i = 0;
    // The cast comes before the subtraction, so an empty trail gives -1 and skips the loop instead
    // of wrapping to a huge unsigned value.
    while (i < static_cast<int>(Way.size()) - 1) {
        const int n = static_cast<int>(Way.size());
        // The last piece but one lies right behind the cutter's newest: once it is hit, the break
        // has caught up and the cutter dies. In a trail of six that is index 4.
        if (i == n - 2 && hit(i)) {
            DestroyWay();
            OnPlayerDie();
            return;
        }
        if (i > 0 && hit(i) && !hit(i - 1) && !back) {
            mark(i - 1);
            back = true;
        }
        const bool wasHit = hit(i);
        ++i;
        if (wasHit && !hit(i) && !forward) {
            mark(i);
            forward = true;
        }
    }
    // Catches a one-piece trail, which the loop skips. The empty test is needed because all_of is
    // true for an empty range.
    if (!Way.empty() && std::all_of(Way.begin(), Way.end(), [](const WayNode& node) { return node.IsHit(); })) {
        OnPlayerDie();
    }
}

void Player::BurstNode(const WayNode& node) {
    WayPoint* marker = node.WayPointInstance.Get();
    if (!marker) {
        return;
    }
    // A flagged piece gets no second explosion: VisualMarkAsDestroyed sets one off when it flags
    // it.
    if (!marker->flag) {
        ExplodeWay_1Piece(marker->GetTransform().position);
    }
    GetScene().Destroy(marker->Object());
}

void Player::DestroyWay() {
    for (const WayNode& node : Way) {
        BurstNode(node);
    }
    AudioManager::Play(wayDestrClip, Position());
    Way.clear();
}

void Player::DestroyAllWay() {
    for (const WayNode& node : Way) {
        BurstNode(node);
    }
    Way.clear();
}

void Player::ExplodeWay_1Piece(const Vec3& pos) {
    if (GameObject* burst = SpawnEffect(wayExplParticle, pos, 12, 4); burst && Map) {
        burst->renderer.material = Map->GetWpMaterial();
    }
}

GameObject* Player::SpawnEffect(const Template& effect, const Vec3& at, float upLift, float lifetime) {
    if (!effect) {
        return nullptr;
    }
    // Faces from the world origin towards a point upLift above the effect, so a large upLift turns
    // it nearly straight up: at {32, 2, 24}, 120 gives the direction {32, 122, 24}.
    const Quat facing = Quat::FromTo({0, 0, 1}, {at.x, at.y + upLift, at.z});
    GameObject& object = GetScene().Instantiate(effect, at, facing);
    GetScene().Destroy(object, lifetime);
    return &object;
}

void Player::OnPlayerDie() {
    StartDestroy();
    // Repeats until RemoveEnemys returns true; it has to do so in the end, or the frame hangs.
    while (Map && !Map->RemoveEnemys()) {
    }
    StopSource(AudioSrc);
}

void Player::StartDestroy() {
    const float dx = Random::Range(-5.0f, 5.0f);
    const float dz = Random::Range(-5.0f, 5.0f);
    // The cutter is thrown up before it falls: starting at 35 with a pull of 45 it rises for about
    // 0.78 s and 13.6 units, while dx and dz bend its path sideways.
    dVel = {dx, -45, dz};
    vel = {0, 35, 0};
    State = cmDestruction;
    AudioManager::Play(playerCollisionClip, Position());
}

void Player::Fall() {
    const float dt = Time::deltaTime;
    Vec3 p = Position();
    // The life is taken on landing, not on the hit, and the change of State makes this branch run
    // once per fall.
    if (p.y < 2 * BaseMap::BoxHalfH) {
        SpawnEffect(playerExplParticle, p, 120, 10);
        --Lifes;
        AudioManager::Play(playerExplClip, p);
        State = cmAwaitBorning;
        ShowModel(false);
        return;
    }
    p += vel * dt;
    vel += dVel * dt;
    p.x = std::clamp(p.x, 1.0f, 62.0f);
    p.z = std::clamp(p.z, 1.0f, 46.0f);
    SetPosition(p);
}

void Player::AwaitBirth() {
    deathDelay += Time::deltaTime;
    if (deathDelay > 2) {
        deathDelay = 0;
        State = cmBorning;
        OnPlayerBorn();
    }
}

void Player::Drop() {
    const float dt = Time::deltaTime;
    SetPosition(Position() + vel * dt);
    vel += dVel * dt;
    if (Position().y < 2 * BaseMap::BoxHalfH) {
        State = cmIdle;
    }
}

void Player::OnPlayerBorn() {
    AlreadyCollided = false;
    StopAllBonuses();
    ClearPlayerPath();
    StopSource(AudioSrc);
    isCtrlKeyPressesd = false;
    deathDelay = 0;
    rend = &Object().renderer;
    ShowModel(true);
    // The previous cell is set to the birth cell as well, so AddToPath records nothing until the
    // cutter has left it.
    x = prev_x = kBirthCell.x;
    y = prev_y = kBirthCell.y;
    SetPosition(BaseMap::GetPositionCorr(kBirthCell.x, kBirthCell.y) + Vec3{0, 20, 0});
    vel = {};
    dVel = {0, -30, 0};
    State = cmBorning;
    isMoved = false;
    Object().StartSequence(ChangeFailState());
}

Sequence Player::ChangeFailState() {
    co_await Wait{1};
    BaseMap::IsLogEventFail = false;
}

void Player::ShowModel(bool visible) {
    // Just the renderers are switched; the object stays active so that Tick can count down to the
    // rebirth. Below the direct children nothing is changed.
    if (rend) {
        rend->visible = visible;
    }
    for (const ObjectRef& part : Object().transform.children) {
        if (part) {
            part->renderer.visible = visible;
        }
    }
}

bool Player::GameOverFirstCall() {
    // Gives true for one call per game over, since it moves State on from cmGameOverPrepare, so a
    // caller can react to it once.
    if (State != cmGameOverPrepare) {
        return false;
    }
    StopSounds();
    State = cmGameOver;
    return true;
}

void Player::RewardContinueLevel() {
    ++Lifes;
    StopSource(TimeAudioSrc);
    // Had the time run out, CheckGameOver would end the game again without this. TimeTotal runs
    // on, unlike after Reset.
    TimeLeft = 60;
    OnPlayerBorn();
}

void Player::ReplayLevel() {
    Reset();
    Lifes = 3;
}

// ---- clock, score and level end ----

void Player::Reset() {
    // Lives, score and State are left to the callers.
    StopAllBonuses();
    TitTokPaused = false;
    AlreadyCollided = false;
    StopSource(TimeAudioSrc);
    TimeLeft = 60;
    TimeTotal = 0;
}

void Player::PauseTikTokSounds() {
    TitTokPaused = true;
    IsTikTokPlayed = false;
    StopSource(TimeAudioSrc);
}

void Player::StopSounds() {
    TitTokPaused = true;
    StopSource(AudioSrc);
    StopSource(TimeAudioSrc);
}

// The winning capture's points reach the HUD now: the stopped game logic updates it no more.
void Player::OnLevelCompl() {
    ShowCounters();
    StopSounds();
    AudioManager::Play(LevCmpClip, Position());
    // Comes after ShowCounters, or the clock label would read 60, and after StopSounds, whose
    // pause flag it clears.
    Reset();
    State = cmLevelCompleted;
}

void Player::SetGameCompleted() {
    State = cmGameCompleted;
    BonusController::IsGameCompleted = true;
}

void Player::CelebrationFlight() {
    const float dt = Time::deltaTime;
    goShowTime += dt;
    fwRunTime += dt;
    if (goShowTime > 20 && Map) {
        Map->ToMenu();
    }
    angle += dt;
    // A point on an ellipse around {32, 20, 24}, reaching 30 in x and 15 in z. At one radian a
    // second a lap takes about 6.3 s; angle 0 gives {32, 20, 39}. The cutter trails it, closing
    // 2.5% of the gap per tick.
    const Vec3 target{30 * std::sin(angle) + 32, 20, 15 * std::cos(angle) + 24};
    const Vec3 p = Position();
    SetPosition({Lerp(p.x, target.x, 0.025f), Lerp(p.y, target.y, 0.025f), Lerp(p.z, target.z, 0.025f)});
    if (fwRunTime > 0.5f) {
        LaunchFirework();
        fwRunTime = 0;
    }
}

void Player::LaunchFirework() {
    const int a = Random::Range(3, 60);
    const int b = Random::Range(3, 44);
    // Used as an index below, so Range must leave out its upper bound.
    const int k = Random::Range(0, static_cast<int>(Fireworks.size()));
    if (!Fireworks.empty()) {
        GameObject& firework = GetScene().Instantiate(Fireworks[static_cast<size_t>(k)],
                                                      {static_cast<float>(a), 6, static_cast<float>(b)});
        GetScene().Destroy(firework, 10);
    }
    const int j = Random::Range(0, static_cast<int>(FwExpl.size()));
    if (!FwExpl.empty()) {
        AudioManager::Play(FwExpl[static_cast<size_t>(j)], Position());
    }
}
