/*
 * Checks the reminders that the level select schedules at each start and shows as a banner once
 * they are due. StartAt plays one run of the game with a new engine and a clock fixed at the given
 * second; only the reminders file in the temporary folder carries over from one start to the next.
 * A test therefore starts twice, the second time later, and looks at the file, the banner, and
 * what the mouse or the keys reach. The last test uses the notification service alone, without a
 * folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TempDirectory.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/UiLayout.h"
#include "scenes/GameScenes.h"
#include "services/LocalizationReader.h"
#include "services/NotificationExample.h"
#include "services/OfflineNotifications.h"
#include "support/ComponentOf.h"
#include "support/LogCapture.h"
#include "ui/UiFocus.h"

namespace fs = std::filesystem;

namespace {
// In seconds, 86,400, the unit of the clock and of the due times in the file.
constexpr std::int64_t kDay = 24 * 60 * 60;
// Serves only as a base to which the tests add their offsets.
constexpr std::int64_t kMonday = 1'800'000'000;
}  // namespace

// Starts of the real level-select scene, each a fresh process as far as the reminders know, on a clock the
// test sets.
class RemindersTest : public ::testing::Test {
protected:
    void SetUp() override { LocalizationReader::Shared().Reset(); }
    void TearDown() override { LocalizationReader::Shared().Reset(); }

    // Replacing the engine ends the previous run. The notifications are set before the scene
    // starts, since the scene collects due reminders and schedules new ones.
    void StartAt(std::int64_t now) {
        engine = std::make_unique<Engine>();
        engine->assets = Assets(VELNA_SOURCE_ASSETS);
        engine->SetNotifications(std::make_unique<OfflineNotifications>(dir.Path(), [now] { return now; }));
        GameScenes::RegisterAll(*engine);
        ASSERT_TRUE(engine->StartScene("LevelSelect"));
        engine->Step(1.0f / 60);
    }
    // Parsing without exceptions turns a missing or broken file into a discarded value, which
    // fails the caller's checks and does not abort the test.
    nlohmann::json File() const {
        std::string text;
        EXPECT_TRUE(TextFile::Read(file, &text));
        return nlohmann::json::parse(text, nullptr, false);
    }
    // The name must exist in the active scene, as the result of Find is dereferenced unchecked.
    // Inactive objects are found too, which BannerShown needs.
    GameObject& Named(const std::string& name) const { return *engine->ActiveScene()->Find(name); }
    bool BannerShown() const { return Named("ReminderBanner").IsActive(); }
    const std::string& Banner(const std::string& label) const {
        return ComponentOf<Text>(Named(label)).text;
    }

    // Declared before file, which is built from it: members are initialised in the order of their
    // declaration.
    const TempDirectory dir;
    const fs::path file = dir.Path() / "reminders.json";
    std::unique_ptr<Engine> engine;
};

TEST_F(RemindersTest, TwoStartsWithinADayLeaveTheThreeRemindersOfTheLaterStart) {
    StartAt(kMonday);
    // Five hours are 18,000 seconds, well short of the first reminder's 86,400, so the second
    // start finds nothing due.
    const std::int64_t later = kMonday + 5 * 60 * 60;
    StartAt(later);
    const nlohmann::json pending = File();
    ASSERT_TRUE(pending.is_array());
    // Three and not six: a start replaces the reminders still waiting from the one before.
    ASSERT_EQ(pending.size(), 3u) << pending.dump();
    const auto& table = NotificationExample::Reminders();
    for (size_t i = 0; i < 3; ++i) {
        // Due times count from the later start: 86,400 seconds after it for the first and 259,200
        // for the third.
        EXPECT_EQ(pending[i]["due"], later + static_cast<std::int64_t>(i + 1) * kDay);
        EXPECT_EQ(pending[i]["title"], "Velna Torvik 3D");
        EXPECT_EQ(pending[i]["text"], table[i].text);
    }
    EXPECT_FALSE(BannerShown());  // nothing was due yet
}

TEST_F(RemindersTest, EachReminderIsScheduledAsItsNotificationAsks) {
    const auto& table = NotificationExample::Reminders();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].text, "Ready for the challenge? Try to get 3 stars on the next level!");
    EXPECT_EQ(table[1].text, "Keep the winning streak - open more levels to become a Torvik master!");
    EXPECT_EQ(table[2].text,
              "Cannot open the next level ;)? Pick the hourglass to get more time and beat the opponents!");
    for (size_t i = 0; i < table.size(); ++i) {
        // One, two and three days, given in seconds.
        EXPECT_DOUBLE_EQ(table[i].delaySeconds, static_cast<double>((i + 1) * kDay));
        EXPECT_EQ(table[i].smallIconColor, (Color{0, 0.6f, 1, 1}));
        EXPECT_EQ(table[i].smallIcon, NotificationScheduler::SmallIcon::Message);
    }
}

TEST_F(RemindersTest, ADueReminderShowsAsABannerUntilDismissed) {
    StartAt(kMonday);
    // At 86,460 seconds only the first reminder is due; the second follows at 172,800.
    StartAt(kMonday + kDay + 60);  // the first reminder has come
    ASSERT_TRUE(BannerShown());
    EXPECT_EQ(Banner("ReminderTitle"), "Velna Torvik 3D");
    EXPECT_EQ(Banner("ReminderText"), NotificationExample::Reminders()[0].text);
    EXPECT_EQ(File().size(), 3u);  // and three new ones wait

    // The first row of levels lies under the strip: a press there lands on the strip.
    const Vec2 window{UiLayout::kReferenceWidth, UiLayout::kReferenceHeight};
    const ScreenRect level1 = UiLayout::Place(ComponentOf<Button>(Named("Level1")), window);
    // Asks which control a press at the centre of the Level1 button would reach.
    const Widget* hit =
        UiLayout::PressableAt(*engine->ActiveScene(), level1.min + level1.size * 0.5f, window);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Object().name, "ReminderPlate");

    ComponentOf<Button>(Named("DismissReminderButton")).Click();
    EXPECT_FALSE(BannerShown());
    // Once hidden, the banner no longer catches presses, and the same point reaches the level
    // button again.
    EXPECT_EQ(UiLayout::PressableAt(*engine->ActiveScene(), level1.min + level1.size * 0.5f, window),
              Named("Level1").GetComponent<Button>());
    // The engine is the same, so this is a scene change within one run and not a new start.
    engine->StartScene("LevelSelect");  // back from a board: it was shown once
    engine->Step(1.0f / 60);
    EXPECT_FALSE(BannerShown());
}

// The banner covers the first row of levels, so the keys stay on it until it is dismissed.
TEST_F(RemindersTest, TheBannerHoldsTheKeysUntilEnterDismissesItAndTheFocusGoesToTheLevels) {
    StartAt(kMonday);
    StartAt(kMonday + kDay + 60);
    ASSERT_TRUE(BannerShown());
    ASSERT_NE(engine->ActiveScene()->Find("UiFocus"), nullptr);
    const auto focused = [this] {
        const Widget* control = ComponentOf<UiFocus>(Named("UiFocus")).Focused();
        return control ? control->Object().name : "";
    };
    // Press and release each get a frame, so that every key arrives as a separate stroke and none
    // is still held when the next begins.
    const auto press = [this](const char* key) {
        engine->input.PressKey(key);
        engine->Step(1.0f / 60);
        engine->input.ReleaseKey(key);
        engine->Step(1.0f / 60);
    };
    EXPECT_EQ(focused(), "DismissReminderButton");
    // Forward, backward and arrow keys alike must leave the focus where it is.
    for (const char* key : {"tab", "down", "backtab", "left"}) {
        press(key);
        EXPECT_EQ(focused(), "DismissReminderButton") << key;
    }
    press("enter");
    EXPECT_FALSE(BannerShown());
    // The focus has moved on within the two frames of the key press itself.
    EXPECT_EQ(focused(), "Level1");
}

TEST_F(RemindersTest, AfterALongAbsenceTheLatestReminderSpeaks) {
    StartAt(kMonday);
    // After ten days all three reminders are due, and the banner shows the one with the latest due
    // time.
    StartAt(kMonday + 10 * kDay);
    ASSERT_TRUE(BannerShown());
    EXPECT_EQ(Banner("ReminderText"), NotificationExample::Reminders()[2].text);
}

TEST_F(RemindersTest, ACorruptFileIsSetAsideAndTheRemindersAreScheduledAfresh) {
    // Three ways to be unusable: broken JSON, valid JSON that is not a list, and a list entry
    // whose due time is not a number.
    for (const std::string bad :
         {"{not json", R"({"due": 1})", R"([{"due": "soon", "title": "a", "text": "b"}])"}) {
        ASSERT_TRUE(TextFile::WriteAtomically(file, bad));
        const LogCapture log;
        StartAt(kMonday);
        EXPECT_TRUE(log.Has("reminders")) << bad;
        const auto copies = TextFile::SetAsideCopies(file);
        // The bad file is kept as a copy, while a new one with three reminders takes its place.
        ASSERT_EQ(copies.size(), 1u) << bad;
        EXPECT_FALSE(BannerShown()) << bad;
        EXPECT_EQ(File().size(), 3u) << bad;
        // Removed so that the next round again finds exactly one copy.
        fs::remove(copies[0]);
    }
}

TEST(OfflineNotificationsTest, WithoutADirectoryRemindersStayInMemory) {
    OfflineNotifications reminders(std::nullopt, [] { return kMonday; });
    reminders.Schedule({"t", "x", 90, {}, NotificationScheduler::SmallIcon::Default, {}});
    // Drops the first reminder, so only the one scheduled afterwards may remain.
    reminders.CancelAll();
    reminders.Schedule({"t", "y", 30, {}, NotificationScheduler::SmallIcon::Default, {}});
    ASSERT_EQ(reminders.Pending().size(), 1u);
    EXPECT_EQ(reminders.Pending()[0].due, kMonday + 30);
    EXPECT_EQ(reminders.Pending()[0].text, "y");
    // The clock stands still at the base time and the reminder is due 30 seconds later, so nothing
    // is delivered.
    EXPECT_TRUE(reminders.TakeDelivered().empty());
}
