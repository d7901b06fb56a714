#pragma once

#include <functional>
#include <string>

// The ad SDK as the game sees it: ads of four formats, each a handle that loads, reports whether it is
// loaded, shows and is destroyed. Every callback arrives on the SDK's own thread; `RunOnMainThread`
// queues work for the frame loop, which runs it in `RunMainThreadActions` at the start of each frame.
class AdSdk {
public:
    enum class Format { Banner, Interstitial, Rewarded, RewardedInterstitial };
    using AdId = int;  // 0: no ad
    using Action = std::function<void()>;

    // Any of them may be empty. A banner raises no reward, showing or failed-to-show.
    struct Callbacks {
        Action onLoaded;
        std::function<void(const std::string& error)> onFailedToLoad;
        Action onOpening;  // the ad covers the screen
        Action onFailedToShow;
        Action onEarnedReward;
        Action onClosed;
    };

    virtual ~AdSdk() = default;
    // Whether the application pauses while a full-screen ad covers it (only iOS hosts use it).
    virtual void SetAppPausedWhileCovered(bool paused) = 0;
    virtual void Initialize(Action onDone) = 0;
    // Whether this run serves ads at all; false when they are switched off, and every load then fails.
    virtual bool IsEnabled() const = 0;
    // Starts loading an ad of `format` for `unitId`; a banner shows at the top of the screen once loaded.
    virtual AdId Load(Format format, const std::string& unitId, Callbacks callbacks) = 0;
    virtual bool IsLoaded(AdId ad) const = 0;
    // Covers the screen with a loaded full-screen ad; `onReward` is raised beside the ad's own
    // earned-reward callback when it is watched to the end.
    virtual void Show(AdId ad, Action onReward) = 0;
    // Forgets the ad: none of its callbacks is raised after this returns.
    virtual void Destroy(AdId ad) = 0;

    virtual void RunOnMainThread(Action action) = 0;
    // Called by the engine once per frame before anything ticks, with the frame's real duration.
    virtual void RunMainThreadActions(float realSeconds) = 0;
    // While true a full-screen ad has the screen: the game under it gets no input.
    virtual bool CoversScreen() const = 0;
};
