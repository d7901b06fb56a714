/*
 * Checks the scene objects that connect the game to the games service and to analytics. Start
 * builds a scene with a chosen number of GPServices objects and one FirebaseController, after the
 * test has put its own service into the engine where it needs one. The offline services answer
 * within the call, while the Late classes keep the callback so that the test can answer later, or
 * after the scene is gone. Flags on the objects, recorded events and captured log lines show the
 * outcome.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/FirebaseController.h"
#include "services/GPServices.h"
#include "services/GameSettings.h"
#include "services/LocalizationReader.h"
#include "services/OfflineAnalytics.h"
#include "services/OfflineGamesServices.h"
#include "support/LogCapture.h"
#include "ui/ScoresPanel.h"

namespace {
// A platform that answers only when the test says so, as a real one answers after the call returns.
class LateGamesServices : public GamesServices {
public:
    // The callback is stored and not called, so sign-in stays open until the test calls signIn.
    void Authenticate(SignInDone onDone) override { signIn = std::move(onDone); }
    void ReportScore(int score, const std::string& id, ReportDone onDone) override {
        reported.emplace_back(score, id);
        report = std::move(onDone);
    }
    void ShowLeaderboard() override {}

    // Both callbacks are empty until the game has made the matching call, and calling an empty
    // std::function throws. Tests therefore check that the call was made first.
    SignInDone signIn;
    ReportDone report;
    std::vector<std::pair<int, std::string>> reported;
};

// Only the dependency check is held back; recording events stays with the offline base class.
class LateAnalytics : public OfflineAnalytics {
public:
    LateAnalytics() : OfflineAnalytics(std::nullopt) {}
    void CheckAndFixDependencies(CheckDone onDone) override { checked = std::move(onDone); }
    CheckDone checked;
};

// Fails the dependency check at once, inside the call.
class BrokenAnalytics : public OfflineAnalytics {
public:
    BrokenAnalytics() : OfflineAnalytics(std::nullopt) {}
    void CheckAndFixDependencies(CheckDone onDone) override { onDone(DependencyStatus::UnavailableMissing); }
};
}  // namespace

// A scene of service objects only.
class PlatformServicesTest : public ::testing::Test {
protected:
    void SetUp() override { LocalizationReader::Shared().Reset(); }
    void TearDown() override { LocalizationReader::Shared().Reset(); }

    void Start(int gpObjects) {
        // The count is captured by value because the engine keeps this builder after Start has
        // returned and runs it again when a test restarts the scene.
        engine.RegisterScene("Services", [gpObjects](Scene& scene) {
            for (int i = 0; i < gpObjects; ++i) {
                scene.CreateObject("GPServices" + std::to_string(i)).AddComponent<GPServices>();
            }
            scene.CreateObject("FirebaseController").AddComponent<FirebaseController>();
        });
        ASSERT_TRUE(engine.StartScene("Services"));
        engine.Step(1.0f / 60);
    }
    // Returns null when the object is gone, which is how a test sees that a surplus one has been
    // removed.
    GPServices* Games(int i) const {
        GameObject* o = engine.ActiveScene()->Find("GPServices" + std::to_string(i));
        return o ? o->GetComponent<GPServices>() : nullptr;
    }
    FirebaseController& Firebase() const {
        return *engine.ActiveScene()->Find("FirebaseController")->GetComponent<FirebaseController>();
    }

    Engine engine;
    LogCapture log;
};

TEST_F(PlatformServicesTest, OfflineSignInConnectsAndAScoreReportSucceedsOnTheSettingsLeaderboard) {
    auto offline = std::make_unique<OfflineGamesServices>(engine, &ScoresPanel::OpenIn);
    // Taken before the move: the engine then owns the service, but the object itself stays where
    // it is, so the reference remains valid.
    const OfflineGamesServices& games = *offline;
    engine.SetGamesServices(std::move(offline));
    Start(1);
    ASSERT_NE(Games(0), nullptr);
    EXPECT_TRUE(Games(0)->Connected);
    // True already on return, because the offline service answers inside the call.
    EXPECT_TRUE(Games(0)->ReportScore(1234));
    EXPECT_TRUE(Games(0)->Result);
    EXPECT_EQ(games.Best(GameSettings::Current().leaderboardId), 1234);
}

TEST_F(PlatformServicesTest, OnlyTheFirstServiceObjectLivesAndIsTheInstance) {
    Start(2);
    ASSERT_NE(Games(0), nullptr);
    // The second object has removed itself by the end of the first frame.
    EXPECT_EQ(Games(1), nullptr);
    EXPECT_EQ(GPServices::instance.Get(), Games(0));
    // Not kept across scenes: the next scene's object takes over.
    ASSERT_TRUE(engine.StartScene("Services"));
    // No frame has run since the restart, so the new object must register itself while the scene
    // starts.
    ASSERT_NE(Games(0), nullptr);
    EXPECT_EQ(GPServices::instance.Get(), Games(0));
}

TEST_F(PlatformServicesTest, ALateAnswerSetsTheFlagsWhenItComes) {
    auto late = std::make_unique<LateGamesServices>();
    LateGamesServices& games = *late;
    engine.SetGamesServices(std::move(late));
    Start(1);
    GPServices& service = *Games(0);
    ASSERT_TRUE(games.signIn);
    EXPECT_FALSE(service.Connected);
    games.signIn(false, "no network");
    EXPECT_FALSE(service.Connected);  // a failed sign-in changes nothing
    games.signIn(true, {});
    EXPECT_TRUE(service.Connected);

    EXPECT_FALSE(service.ReportScore(900));  // not answered yet
    ASSERT_EQ(games.reported.size(), 1u);
    // The caller passes only the score; the leaderboard comes from the settings.
    EXPECT_EQ(games.reported[0], std::make_pair(900, GameSettings::Current().leaderboardId));
    games.report(true);
    // An answer that comes after ReportScore has returned false is visible only through this flag.
    EXPECT_TRUE(service.Result);
}

TEST_F(PlatformServicesTest, AnAnswerAfterTheSceneIsGoneIsIgnored) {
    auto late = std::make_unique<LateGamesServices>();
    LateGamesServices& games = *late;
    engine.SetGamesServices(std::move(late));
    Start(1);
    engine.RegisterScene("Empty", [](Scene&) {});
    ASSERT_TRUE(engine.StartScene("Empty"));
    // The stored callback outlives the object that asked. It must notice this and do nothing, and
    // the instance handle must read as empty, not point to the destroyed object.
    games.signIn(true, {});
    EXPECT_FALSE(GPServices::instance);
}

TEST_F(PlatformServicesTest, AvailableDependenciesKeepTheAppAndNameTheStatus) {
    engine.SetAnalytics(std::make_unique<OfflineAnalytics>(std::nullopt));
    Start(0);
    EXPECT_NE(Firebase().app, nullptr);
    // The controller keeps the service's own instance, not another one.
    EXPECT_EQ(Firebase().app, engine.GetAnalytics()->DefaultInstance());
    EXPECT_TRUE(log.Has("Available"));
}

TEST_F(PlatformServicesTest, UnresolvedDependenciesOnlyWriteAnErrorAndEventsStillGo) {
    auto broken = std::make_unique<BrokenAnalytics>();
    const BrokenAnalytics& analytics = *broken;
    engine.SetAnalytics(std::move(broken));
    Start(0);
    EXPECT_EQ(Firebase().app, nullptr);
    EXPECT_TRUE(log.Has("dependencies unresolved: UnavailableMissing"));
    Analytics::Send(engine.GetAnalytics(), "level_start");
    // The failed check does not hold events back: the service records them and the log echoes
    // them.
    EXPECT_EQ(analytics.Events(), std::vector<std::string>{"level_start"});
    EXPECT_TRUE(log.Has("LogEvent = > level_start"));
}

TEST_F(PlatformServicesTest, TheAppIsKeptWhenTheCheckAnswersAndEventsDoNotWaitForIt) {
    auto late = std::make_unique<LateAnalytics>();
    LateAnalytics& analytics = *late;
    engine.SetAnalytics(std::move(late));
    Start(0);
    ASSERT_TRUE(analytics.checked);
    // Until the check answers there is no app, yet the event sent next is recorded.
    EXPECT_EQ(Firebase().app, nullptr);
    Analytics::Send(engine.GetAnalytics(), "level_start");
    EXPECT_EQ(analytics.Events(), std::vector<std::string>{"level_start"});
    analytics.checked(Analytics::DependencyStatus::Available);
    EXPECT_EQ(Firebase().app, analytics.DefaultInstance());
}

TEST(AnalyticsSendTest, WithoutAServiceTheEventIsStillEchoed) {
    const LogCapture log;
    Analytics::Send(nullptr, "level_end");
    // The whole log is compared, so a null service costs the recording but adds no warning.
    EXPECT_EQ(log.lines, std::vector<std::string>{"LogEvent = > level_end"});
}
