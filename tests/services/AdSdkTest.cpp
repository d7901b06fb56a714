/*
 * Tests the offline ad SDK without a scene, through its callbacks and its per-frame call. Time
 * passes only as RunMainThreadActions is called with a frame's length, so the tests count frames
 * instead of waiting. An ad is loaded first, then shown, then closed by its end, an early close or
 * a granted reward. A Recorder keeps the callbacks in order, and most tests compare that list in
 * full, so an extra or misplaced call fails too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "services/OfflineAdSdk.h"

using ::testing::ElementsAre;
using Format = AdSdk::Format;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// What one ad's callbacks reported, in order, and on which thread.
struct Recorder {
    std::vector<std::string> calls;
    // Overwritten by each noted call, so it holds the thread of the latest one; a failed load does
    // not set it.
    std::thread::id thread;

    // The callbacks point to this Recorder, so it must stay at its address and outlive the ad.
    // Their order follows the fields of AdSdk::Callbacks, as the return is an aggregate in that
    // order.
    AdSdk::Callbacks Callbacks() {
        auto note = [this](const char* what) {
            return [this, what] {
                calls.emplace_back(what);
                thread = std::this_thread::get_id();
            };
        };
        return {note("loaded"),  [this](const std::string&) { calls.emplace_back("failed"); },
                note("opening"), note("failedToShow"),
                note("reward"),  note("closed")};
    }
};

void Frames(OfflineAdSdk& sdk, int frames) {
    for (int i = 0; i < frames; ++i) {
        sdk.RunMainThreadActions(kFrame);
    }
}

// The frame in which the ad loads, or -1 if it has not within two seconds.
int LoadedFrame(OfflineAdSdk& sdk, AdSdk::AdId ad) {
    // Counts from 0, so an ad that loads in the first frame gives 0; callers check for at least 0
    // to rule out the -1.
    for (int frame = 0; frame < 120; ++frame) {
        sdk.RunMainThreadActions(kFrame);
        if (sdk.IsLoaded(ad)) {
            return frame;
        }
    }
    return -1;
}
}  // namespace

TEST(OfflineAdSdkTest, ALoadCompletesOnTheWorkerThreadOnceItsDelayHasPassed) {
    OfflineAdSdk sdk(1, true, 0);
    Recorder rec;
    const AdSdk::AdId ad = sdk.Load(Format::Rewarded, "unit", rec.Callbacks());
    // One frame short of the shortest delay, so the ad cannot have loaded yet.
    Frames(sdk, static_cast<int>(OfflineAdSdk::kMinLoadSeconds * 60) - 1);
    EXPECT_FALSE(sdk.IsLoaded(ad));
    EXPECT_TRUE(rec.calls.empty());
    // Covers the span from the shortest to the longest delay; the 2 makes up for the frame held
    // back above and adds one to spare.
    Frames(sdk, static_cast<int>((OfflineAdSdk::kMaxLoadSeconds - OfflineAdSdk::kMinLoadSeconds) * 60) + 2);
    EXPECT_TRUE(sdk.IsLoaded(ad));
    EXPECT_THAT(rec.calls, ElementsAre("loaded"));
#if VELNA_AD_WORKER
    EXPECT_EQ(rec.thread, sdk.WorkerThread());
    EXPECT_NE(rec.thread, std::this_thread::get_id());
#else
    EXPECT_EQ(rec.thread, std::this_thread::get_id());  // a page has one thread
#endif
}

TEST(OfflineAdSdkTest, LoadsFailWithTheSettingsRateAndAlwaysWhenAdsAreOff) {
    struct Case {
        bool enabled;
        double rate;
        int loaded;
    };
    // Rates of 0 and 1 make the outcome certain whatever the seed draws. The last case has a rate
    // of 0 and still loads none, because ads are off.
    for (const Case c : {Case{true, 0, 20}, {true, 1, 0}, {false, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.enabled << " " << c.rate);
        OfflineAdSdk sdk(3, c.enabled, c.rate);
        // Sized once and never grown, since growing would move the Recorders that the callbacks
        // point to.
        std::vector<Recorder> recs(20);
        std::vector<AdSdk::AdId> ads;
        for (Recorder& rec : recs) {
            ads.push_back(sdk.Load(Format::Rewarded, "unit", rec.Callbacks()));
        }
        Frames(sdk, 60);
        int loaded = 0;
        for (size_t i = 0; i < ads.size(); ++i) {
            loaded += sdk.IsLoaded(ads[i]) ? 1 : 0;
            EXPECT_THAT(recs[i].calls, ElementsAre(sdk.IsLoaded(ads[i]) ? "loaded" : "failed"));
        }
        EXPECT_EQ(loaded, c.loaded);
    }
}

TEST(OfflineAdSdkTest, ASeedLoadsItsAdsInTheSameFramesEveryRun) {
    auto frames = [](unsigned seed) {
        OfflineAdSdk sdk(seed, true, 0);
        std::vector<int> at;
        // Six loads in a row, because a single one could well fall on the same frame for two
        // different seeds.
        for (int i = 0; i < 6; ++i) {
            at.push_back(LoadedFrame(sdk, sdk.Load(Format::Rewarded, "unit", {})));
        }
        return at;
    };
    EXPECT_EQ(frames(7), frames(7));
    EXPECT_NE(frames(7), frames(8));
}

TEST(OfflineAdSdkTest, OnlyARewardedFormatWatchedToTheEndEarnsItsReward) {
    struct Case {
        Format format;
        bool watched;
        std::vector<std::string> calls;
    };
    // The reward callback given to Load comes before the one given to Show, and both come before
    // the close. An interstitial watched to the end closes without either.
    const std::vector<Case> cases{
        {Format::Rewarded, true, {"loaded", "opening", "reward", "showReward", "closed"}},
        {Format::Rewarded, false, {"loaded", "opening", "closed"}},
        {Format::RewardedInterstitial, true, {"loaded", "opening", "reward", "showReward", "closed"}},
        {Format::Interstitial, true, {"loaded", "opening", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.format) << " " << c.watched);
        OfflineAdSdk sdk(1, true, 0);
        Recorder rec;
        const AdSdk::AdId ad = sdk.Load(c.format, "unit", rec.Callbacks());
        ASSERT_GE(LoadedFrame(sdk, ad), 0);
        sdk.Show(ad, [&rec] { rec.calls.emplace_back("showReward"); });
        Frames(sdk, 1);
        EXPECT_TRUE(sdk.CoversScreen());
        EXPECT_EQ(sdk.Presented().format, c.format);
        if (c.watched) {
            // With the frame above this stops two frames short of the full show, where the ad must
            // still cover the screen; the three frames after it go one past the end.
            Frames(sdk, static_cast<int>(OfflineAdSdk::kShowSeconds * 60) - 3);
            EXPECT_TRUE(sdk.CoversScreen());
            Frames(sdk, 3);
        } else {
            Frames(sdk, 120);
            sdk.CloseEarly();
            Frames(sdk, 1);
        }
        EXPECT_FALSE(sdk.CoversScreen());
        EXPECT_EQ(rec.calls, c.calls);
    }
}

TEST(OfflineAdSdkTest, AnAdThatIsNotLoadedOrAlreadyShownFailsToShow) {
    OfflineAdSdk sdk(1, true, 0);
    Recorder rec;
    const AdSdk::AdId ad = sdk.Load(Format::Rewarded, "unit", rec.Callbacks());
    // Too early: this reports failedToShow but does not harm the load, which completes afterwards.
    sdk.Show(ad, {});
    Frames(sdk, 1);
    EXPECT_FALSE(sdk.CoversScreen());
    ASSERT_GE(LoadedFrame(sdk, ad), 0);
    sdk.Show(ad, {});
    sdk.CloseEarly();
    // The ad was used up by the show just closed, so a second show fails and the ad no longer
    // counts as loaded.
    sdk.Show(ad, {});
    Frames(sdk, 1);
    EXPECT_FALSE(sdk.IsLoaded(ad));
    EXPECT_THAT(rec.calls, ElementsAre("failedToShow", "loaded", "opening", "closed", "failedToShow"));
}

TEST(OfflineAdSdkTest, GrantRewardEndsTheAdOnScreenOrRewardsTheNewestRewardedAd) {
    OfflineAdSdk sdk(1, false, 0);  // nothing loads, yet a reward can still be granted
    Recorder older;
    Recorder newest;
    Recorder interstitial;
    sdk.Load(Format::Rewarded, "unit", older.Callbacks());
    sdk.Load(Format::Rewarded, "unit", newest.Callbacks());
    sdk.Load(Format::Interstitial, "unit", interstitial.Callbacks());
    // The newest ad of all is an interstitial, which is passed over for the newer of the two
    // rewarded ones. The reward comes before "failed" because the loads have not finished yet.
    sdk.GrantReward();
    Frames(sdk, 60);
    EXPECT_THAT(older.calls, ElementsAre("failed"));
    EXPECT_THAT(newest.calls, ElementsAre("reward", "failed"));
    EXPECT_THAT(interstitial.calls, ElementsAre("failed"));

    OfflineAdSdk live(1, true, 0);
    Recorder shown;
    const AdSdk::AdId ad = live.Load(Format::Rewarded, "unit", shown.Callbacks());
    ASSERT_GE(LoadedFrame(live, ad), 0);
    live.Show(ad, {});
    Frames(live, 1);
    // Granted after one frame of showing: the ad pays its reward and closes at once instead of
    // running its full time.
    live.GrantReward();
    Frames(live, 1);
    EXPECT_FALSE(live.CoversScreen());
    EXPECT_THAT(shown.calls, ElementsAre("loaded", "opening", "reward", "closed"));
}

TEST(OfflineAdSdkTest, ADestroyedAdRaisesNothingMoreAndShutdownDropsPendingLoads) {
    // Declared outside the block so that it is still there when the SDK shuts down and its
    // callbacks could still fire.
    Recorder gone;
    {
        OfflineAdSdk sdk(1, true, 0);
        const AdSdk::AdId ad = sdk.Load(Format::Rewarded, "unit", gone.Callbacks());
        // Destroyed before its load is done, so not even a failure may be reported in the two
        // seconds that follow.
        sdk.Destroy(ad);
        Frames(sdk, 120);
        EXPECT_FALSE(sdk.IsLoaded(ad));
        sdk.Load(Format::Rewarded, "unit", gone.Callbacks());
        sdk.Load(Format::Banner, "unit", gone.Callbacks());
    }  // joins the worker with two loads pending
    EXPECT_TRUE(gone.calls.empty());
}

TEST(OfflineAdSdkTest, QueuedActionsRunOnTheMainThreadAtTheStartOfTheNextFrame) {
    OfflineAdSdk sdk(1, true, 0);
    std::vector<std::thread::id> ranOn;
    AdSdk::Callbacks callbacks;
    // With a worker thread this callback runs there, and the action it queues must still run on
    // the main one.
    callbacks.onLoaded = [&] {
        sdk.RunOnMainThread([&ranOn] { ranOn.push_back(std::this_thread::get_id()); });
    };
    const AdSdk::AdId ad = sdk.Load(Format::Rewarded, "unit", callbacks);
    ASSERT_GE(LoadedFrame(sdk, ad), 0);
    EXPECT_THAT(ranOn, ElementsAre(std::this_thread::get_id()));
    sdk.RunOnMainThread([&ranOn] { ranOn.push_back(std::this_thread::get_id()); });
    // Even an action queued from the main thread waits for the next frame instead of running
    // inside the call.
    EXPECT_EQ(ranOn.size(), 1u);
    Frames(sdk, 1);
    EXPECT_EQ(ranOn.size(), 2u);
}

TEST(OfflineAdSdkTest, ABannerShowsAtTheTopOnceLoadedUntilDestroyed) {
    OfflineAdSdk sdk(1, true, 0);
    Recorder rec;
    const AdSdk::AdId banner = sdk.Load(Format::Banner, "unit", rec.Callbacks());
    EXPECT_FALSE(sdk.Presented().banner);
    ASSERT_GE(LoadedFrame(sdk, banner), 0);
    EXPECT_TRUE(sdk.Presented().banner);
    // A banner is up as soon as it has loaded; showing it neither covers the screen nor raises a
    // further callback.
    sdk.Show(banner, {});
    EXPECT_FALSE(sdk.CoversScreen());
    sdk.Destroy(banner);
    EXPECT_FALSE(sdk.Presented().banner);
    EXPECT_THAT(rec.calls, ElementsAre("loaded"));
}
