#pragma once

#include <functional>
#include <string>

// The ad SDK. Callbacks may arrive on the SDK's own thread; `RunOnMainThread` queues work for the frame loop.
class AdSdk {
public:
    struct RewardedCallbacks {
        std::function<void()> onLoaded;
        std::function<void(const std::string& error)> onFailedToLoad;
        std::function<void()> onOpening;
        std::function<void()> onFailedToShow;
        std::function<void()> onEarnedReward;
        std::function<void()> onClosed;
    };

    virtual ~AdSdk() = default;
    virtual void Initialize(std::function<void()> onDone) = 0;
    virtual void LoadRewarded(const std::string& unitId, RewardedCallbacks callbacks) = 0;
    virtual bool IsRewardedLoaded() const = 0;
    virtual void ShowRewarded() = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner() = 0;
    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual void ShowInterstitial() = 0;
    virtual void RunOnMainThread(std::function<void()> action) = 0;
};
