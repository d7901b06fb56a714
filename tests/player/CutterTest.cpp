/*
 * Puts a cutter at a chosen spot and state on a known board, gives it commands or keys, and checks
 * the movement, trail and sounds that follow. Place is the usual start: it clears the trail and
 * sets position, state, velocity and cell together, so cases in a table do not affect one another.
 * Cmd goes through the message route and key tests go through the engine's input; both end in
 * changes to the shared Player::State. World x and z map to the grid's x and y, one unit per cell.
 */
#include "support/BoardFixture.h"

#include "platform/AudioDevice.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "presentation/AudioManager.h"

#include <cmath>

namespace {
constexpr float kDt = 1.0f / 60.0f;
}

// A cutter on a board with the 3-cell strip and a filled block at x 10..14, y 10..14.
class CutterTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        std::vector<int> codes = StripLevel();
        for (int x = 10; x < 15; ++x) {
            for (int y = 10; y < 15; ++y) {
                Put(codes, x, y, 1);
            }
        }
        StartLanded(codes);
    }
    Player& P() { return Cutter(); }
    // Skips the normal commands, so a state can be set up that a command would refuse. Velocity
    // has to be set along with the state, or the cutter would face one way and move another.
    void Place(float x, float z, Player::STATE state) {
        P().ClearPlayerPath();
        P().GetTransform().position = {x, 3, z};
        Player::State = state;
        const float s = P().playerSpeed;
        switch (state) {
        case Player::cmMoveLeft: P().vel = {-s, 0, 0}; break;
        case Player::cmMoveRight: P().vel = {s, 0, 0}; break;
        case Player::cmMoveUp: P().vel = {0, 0, s}; break;
        case Player::cmMoveDown: P().vel = {0, 0, -s}; break;
        default: P().vel = {}; break;
        }
        // Cutting off the fraction gives the cell: 30.5 is the middle of cell 30.
        P().x = static_cast<int>(x);
        P().y = static_cast<int>(z);
    }
    // Sent by method name, so the test also covers the lookup of AcceptMoveCmd on the object's
    // components.
    void Cmd(const std::string& text) { P().Object().SendMessage("AcceptMoveCmd", text); }
    Vec3 Pos() { return P().GetTransform().position; }
};

TEST_F(CutterTest, OverEmptySpaceItCanOnlyTurnOnGroundItCanReverseAndStop) {
    struct Case {
        float x, z;
        Player::STATE before;
        const char* cmd;
        Player::STATE after;
    };
    // Over empty cells a reversal or a stop is ignored, while a turn to the side is taken. Inside
    // the block at 10..14 both work. At x 15.0 the cell is already 15, outside the block, yet
    // touching its edge still counts as ground. Unknown and empty commands change nothing.
    const std::vector<Case> cases{
        {30.5f, 30.5f, Player::cmMoveUp, "Down", Player::cmMoveUp},
        {30.5f, 30.5f, Player::cmMoveUp, "Stop", Player::cmMoveUp},
        {30.5f, 30.5f, Player::cmMoveLeft, "Right", Player::cmMoveLeft},
        {30.5f, 30.5f, Player::cmMoveUp, "Left", Player::cmMoveLeft},
        {12.5f, 12.5f, Player::cmMoveUp, "Down", Player::cmMoveDown},
        {12.5f, 12.5f, Player::cmMoveUp, "Stop", Player::cmIdle},
        {12.5f, 12.5f, Player::cmMoveRight, "Left", Player::cmMoveLeft},
        {15.0f, 12.5f, Player::cmMoveRight, "Left", Player::cmMoveLeft},  // on the edge of ground
        {12.5f, 12.5f, Player::cmIdle, "Jump", Player::cmIdle},
        {12.5f, 12.5f, Player::cmIdle, "", Player::cmIdle},
    };
    for (const Case& c : cases) {
        Place(c.x, c.z, c.before);
        Cmd(c.cmd);
        EXPECT_EQ(Player::State, c.after) << c.cmd << " at " << c.x << "," << c.z;
    }
}

TEST_F(CutterTest, BoardEdgesRefuseStarts) {
    // Row 47 is the last one, so there is no cell to move up into.
    Place(20.5f, 47.5f, Player::cmIdle);
    P().y = 47;
    Cmd("Up");
    EXPECT_EQ(Player::State, Player::cmIdle);
    Place(0.5f, 20.5f, Player::cmIdle);
    P().x = 0;
    Cmd("Left");
    EXPECT_EQ(Player::State, Player::cmIdle);
    // The edge blocks just the direction that leads off the board; from column 0 the way right is
    // open.
    Cmd("Right");
    EXPECT_EQ(Player::State, Player::cmMoveRight);
    EXPECT_TRUE(P().isCtrlKeyPressesd);
}

TEST_F(CutterTest, CommandsAreRefusedWhileDroppingFallingOrStopped) {
    for (const Player::STATE s : {Player::cmBorning, Player::cmDestruction, Player::cmAwaitBorning,
                                  Player::cmLevelCompleted, Player::cmGameOver, Player::cmGameCompleted}) {
        Place(12.5f, 12.5f, s);
        Cmd("Up");
        EXPECT_EQ(Player::State, s);
    }
    Place(12.5f, 12.5f, Player::cmIdle);
    // Shows that StopLogic alone refuses a command, even in the idle state that would otherwise
    // accept it.
    BaseMap::StopLogic = true;
    Cmd("Up");
    EXPECT_EQ(Player::State, Player::cmIdle);
}

TEST_F(CutterTest, ALongFrameMovesExactlyOneUnit) {
    Place(30.5f, 20.5f, Player::cmMoveUp);
    Step(1, 5.0f);
    // Five seconds move the cutter from 20.5 to 21.5 and no further, so a slow frame cannot carry
    // it past a cell without visiting it.
    EXPECT_FLOAT_EQ(Pos().z, 21.5f);
    EXPECT_FLOAT_EQ(Pos().x, 30.5f);
}

TEST_F(CutterTest, BoundsStopTheCutterJustInside) {
    struct Case {
        float x, z;
        Player::STATE dir;
        float expectX, expectZ;
    };
    // An expected value of -1 marks the axis that is not checked. The cutter is held 0.01 short of
    // the outermost cell's centre line plus a half, so it stays within that cell: 63.49 is still
    // cell 63.
    const std::vector<Case> cases{
        {63.4f, 20.5f, Player::cmMoveRight, 63.49f, -1},
        {0.6f, 20.5f, Player::cmMoveLeft, 0.51f, -1},
        {20.5f, 47.4f, Player::cmMoveUp, -1, 47.49f},
        {20.5f, 0.6f, Player::cmMoveDown, -1, 0.51f},
    };
    for (const Case& c : cases) {
        Place(c.x, c.z, c.dir);
        P().Way.clear();
        Step(2);
        EXPECT_EQ(Player::State, Player::cmIdle);
        if (c.expectX >= 0) {
            EXPECT_FLOAT_EQ(Pos().x, c.expectX);
        } else {
            EXPECT_FLOAT_EQ(Pos().z, c.expectZ);
        }
    }
}

TEST_F(CutterTest, AfterATurnTheCrossCoordinateDriftsOntoTheCentreLine) {
    Place(30.9f, 20.5f, Player::cmMoveUp);
    Step(1);
    // A frame closes 2.5% of the distance left to the centre line: 30.9 goes to 30.89, and the
    // next frame, starting from there, to 30.88025.
    EXPECT_NEAR(Pos().x, 30.9f + (30.5f - 30.9f) * 0.025f, 1e-5f);
    Step(1);
    const float once = 30.9f + (30.5f - 30.9f) * 0.025f;
    EXPECT_NEAR(Pos().x, once + (30.5f - once) * 0.025f, 1e-5f);
}

TEST_F(CutterTest, TheTrailNodeIsTheCellTheFrameStartedIn) {
    Place(30.5f, 20.9f, Player::cmMoveUp);
    Step(1);
    // The frame crosses from row 20 into row 21, which is what makes the two cells differ; the
    // node must still be (30, 20).
    EXPECT_GT(Pos().z, 21.0f);
    ASSERT_EQ(P().Way.size(), 1u);
    EXPECT_EQ(P().Way[0].p, Cell(30, 20));
    EXPECT_EQ(P().prev_x, 30);
    EXPECT_EQ(P().prev_y, 20);
}

TEST_F(CutterTest, FilledGroundAndTheOuterRingAddNoNodes) {
    Place(12.5f, 10.2f, Player::cmMoveUp);
    const float lift = P().lerp_MR_time;
    Step(10);
    EXPECT_TRUE(P().Way.empty());
    // The marker height must not advance either while no nodes are being added.
    EXPECT_FLOAT_EQ(P().lerp_MR_time, lift);
    // An entirely empty board, so that the lack of nodes in column 0 cannot be put down to filled
    // ground.
    std::vector<int> ring(kW * kH, 0);
    Start(ring);
    Step(80);
    Place(0.5f, 20.5f, Player::cmMoveUp);
    Step(20);
    EXPECT_TRUE(P().Way.empty());
}

TEST_F(CutterTest, RunningIntoItsOwnTrailEndsTheLife) {
    Place(30.5f, 20.5f, Player::cmMoveUp);
    // Up, right and down for equal times and then left makes a square, whose last side runs back
    // into the first.
    Step(36);
    Cmd("Right");
    Step(36);
    Cmd("Down");
    Step(36);
    Cmd("Left");
    ASSERT_GT(P().Way.size(), 12u);
    // Kept as a copy, because the trail is emptied when the life ends and could not be asked
    // afterwards.
    Cell newest = P().Way.back().p;
    // The state is tested before Way is read again, so back() is never called on the emptied
    // trail. The 60 frames bound the loop if no crossing happens.
    for (int i = 0; i < 60 && Player::State == Player::cmMoveLeft; ++i) {
        newest = P().Way.back().p;
        Step(1);
    }
    EXPECT_EQ(Player::State, Player::cmDestruction);
    EXPECT_TRUE(P().Way.empty());
    EXPECT_EQ(Cell(P().prev_x, P().prev_y), newest);  // no node was added for the crossing
    // This cell lies on the first side of the square, so a trail that was filled instead of
    // dropped would show here.
    EXPECT_EQ((*Map().Grid)(30, 22), BaseMap::CM_EMPTY);  // the grid is untouched
}

TEST_F(CutterTest, HitMarkersAreNotFilledWhenTheTrailCloses) {
    Place(40.5f, 30.5f, Player::cmMoveUp);
    // Tells the closure that no direction is being held; otherwise the cutter could go on moving.
    P().isCtrlKeyPressesd = false;
    Step(24);
    ASSERT_GE(P().Way.size(), 3u);
    const Cell hitCell = P().Way[1].p;
    // Marks one node in the middle as hit. Closing the trail fills its neighbour but leaves this
    // cell empty.
    P().Way[1].WayPointInstance->SetFlagged();
    const Cell kept = P().Way[2].p;
    P().FillPlayerPath();
    EXPECT_EQ((*Map().Grid)(hitCell.x, hitCell.y), BaseMap::CM_EMPTY);
    EXPECT_EQ((*Map().Grid)(kept.x, kept.y), BaseMap::CM_FILLED);
    EXPECT_EQ(Player::State, Player::cmIdle);  // no steering held: the closure stops it
}

// The closure stops a cutter on its way; one that is dying, reborn, over or done keeps that state.
TEST_F(CutterTest, TheClosureStopsOnlyAMovingCutter) {
    // Pairs of the state before the closure and the state expected after it.
    const std::vector<std::pair<Player::STATE, Player::STATE>> cases{
        {Player::cmMoveLeft, Player::cmIdle},
        {Player::cmMoveDown, Player::cmIdle},
        {Player::cmIdle, Player::cmIdle},
        {Player::cmDestruction, Player::cmDestruction},
        {Player::cmAwaitBorning, Player::cmAwaitBorning},
        {Player::cmBorning, Player::cmBorning},
        {Player::cmLevelCompleted, Player::cmLevelCompleted},
        {Player::cmGameOverPrepare, Player::cmGameOverPrepare},
        {Player::cmGameOver, Player::cmGameOver},
        {Player::cmGameCompleted, Player::cmGameCompleted},
    };
    for (const auto& [before, after] : cases) {
        Place(40.5f, 30.5f, before);
        // One node gives the closure something to fill. It has no marker, so FillPlayerPath has to
        // cope with a null one.
        P().Way.emplace_back(Cell{40, 30}, nullptr);
        P().isCtrlKeyPressesd = false;
        P().FillPlayerPath();
        EXPECT_EQ(Player::State, after) << Player::StateName(before);
    }
}

TEST_F(CutterTest, MarkersSinkToRestAtHeightOne) {
    Place(30.5f, 20.9f, Player::cmMoveUp);
    // Sets the height at which the next marker appears. At 0.4 it starts below the rest height,
    // and its first own frame puts it at 1 instead of letting it sink further.
    P().lerp_MR_time = 0.4f;
    Step(1);
    ASSERT_EQ(P().Way.size(), 1u);
    EXPECT_FLOAT_EQ(P().Way[0].WayPointInstance->GetTransform().position.y, 0.4f);
    Step(1);  // the marker's own first frame
    EXPECT_FLOAT_EQ(P().Way[0].WayPointInstance->GetTransform().position.y, 1.0f);
    P().lerp_MR_time = 3.0f;
    Step(6);
    ASSERT_NE(P().Way.back().p, Cell(30, 20));
    // Holds its own reference, since back() would soon name a newer node.
    const Ref<WayPoint> newest = P().Way.back().WayPointInstance;  // the trail grows under us
    EXPECT_GT(newest->GetTransform().position.y, 1.0f);
    // Twelve frames at 10 units per second cover 2 units, enough to bring a marker from 3 down to
    // 1.
    Step(12);  // 0.2 s at 10 units per second
    EXPECT_FLOAT_EQ(newest->GetTransform().position.y, 1.0f);
}

TEST_F(CutterTest, TheRotorSoundFollowsTheSoundSwitch) {
    auto& audio = static_cast<RecordingAudioDevice&>(engine->Audio());
    AudioManager::SoundOn = 0;
    Place(30.5f, 20.5f, Player::cmMoveUp);
    audio.Clear();
    Step(3);
    // The movement is noted even when the sound is off, so the flag cannot be read as a sign that
    // the rotor is heard.
    EXPECT_TRUE(P().isMoved);
    EXPECT_EQ(audio.Count("start", ""), 0);
    AudioManager::SoundOn = 1;
    // Makes the next frame count as the start of a movement again, which is when the rotor sound
    // is started.
    P().isMoved = false;
    P().rotorClip = std::make_shared<const AudioClip>(AudioClip{"rotor", 22050, {0.0f}});
    P().AudioSrc->clip = P().rotorClip;
    Step(1);
    EXPECT_EQ(audio.Count("start", "rotor"), 1);
}

TEST_F(CutterTest, WhileTheLevelIsWonTheCellFollowsButNothingMoves) {
    Place(30.5f, 20.5f, Player::cmLevelCompleted);
    // Velocity and a pressed key both push for movement, so the unchanged position shows that the
    // won state overrides them.
    P().vel = {0, 0, 10};
    // A wrong cell on purpose: the frame has to work it out again from the position.
    P().x = P().y = 0;
    engine->input.PressKey("up");
    Step(1);
    EXPECT_EQ(P().x, 30);
    EXPECT_EQ(P().y, 20);
    EXPECT_FLOAT_EQ(Pos().z, 20.5f);
    EXPECT_EQ(Player::State, Player::cmLevelCompleted);
}

// ---- arrow keys ----

TEST_F(CutterTest, KeysTurnAndAReversalOverEmptySpaceEndsTheFrame) {
    Place(30.5f, 20.5f, Player::cmMoveRight);
    engine->input.PressKey("up");
    Step(1);
    EXPECT_EQ(Player::State, Player::cmMoveUp);
    EXPECT_TRUE(P().isCtrlKeyPressesd);

    // Down while moving up over empty space: refused, and the destruction wave skips this frame.
    Step(18);
    ASSERT_GE(P().Way.size(), 3u);
    // Starts the wave at the oldest node; from there it passes to the next node in a later frame.
    P().Way[0].WayPointInstance->SetFlagged();
    engine->input.PressKey("down");
    Step(1);
    EXPECT_EQ(Player::State, Player::cmMoveUp);
    // The refused reversal ended the frame before the wave ran, so the neighbour is hit one frame
    // later than usual.
    EXPECT_FALSE(P().Way[1].IsHit());
    Step(1);
    EXPECT_TRUE(P().Way[1].IsHit());
}

TEST_F(CutterTest, LaterKeysInOneFrameWinAndReleasingTheKeyLetsTheClosureStop) {
    Place(30.5f, 20.5f, Player::cmIdle);
    engine->input.PressKey("up");
    engine->input.PressKey("left");
    Step(1);
    EXPECT_EQ(Player::State, Player::cmMoveLeft);
    engine->input.ReleaseKey("up");  // not the current direction: still held
    Step(1);
    EXPECT_TRUE(P().isCtrlKeyPressesd);
    engine->input.ReleaseKey("left");
    Step(1);
    // Letting go of the key that matches the direction clears the flag, which is what allows a
    // closure to stop the cutter.
    EXPECT_FALSE(P().isCtrlKeyPressesd);
    Place(0.5f, 20.5f, Player::cmIdle);
    engine->input.PressKey("left");
    Step(1);
    // Keys obey the same edge rule as commands: there is no cell left of column 0.
    EXPECT_EQ(Player::State, Player::cmIdle);
}
