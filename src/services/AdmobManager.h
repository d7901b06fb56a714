#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "platform/AdSdk.h"
#include "platform/Component.h"

// The game's one contact with the ad SDK, found by its object name "AdmobManager". It keeps a rewarded
// ad and a rewarded interstitial loading and offers banners and interstitials to the scene's controls.
// The SDK raises the handlers below on its own thread; what they share with the game is atomic.
class AdmobManager : public Component {
public:
    static constexpr const char* kObjectName = "AdmobManager";
    using Listeners = std::vector<std::function<void()>>;

    AdSdk::AdId bannerView = 0;
    AdSdk::AdId interstitialAd = 0;
    AdSdk::AdId rewardedAd = 0;
    std::atomic<AdSdk::AdId> rewardedInterstitialAd = 0;
    // Scene configuration; raised on the SDK's thread, so listeners only touch what is safe there.
    Listeners OnAdLoadedEvent;
    Listeners OnAdFailedToLoadEvent;
    Listeners OnAdOpeningEvent;
    Listeners OnAdFailedToShowEvent;
    Listeners OnUserEarnedRewardEvent;
    Listeners OnAdClosedEvent;
    // Set from the SDK's thread when a reward is granted; the game polls and clears it on its own.
    std::atomic<bool> IsAdmobRewardEarned = false;
    bool IsAdmobRewardReady = false;  // scene
    bool gameStarted = false;         // scene

    // The manager of the running scene, or null when the scene has none.
    static AdmobManager* Find(const Scene& scene);

    void OnBegin() override;
    void OnRemove() override;

    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    bool IsPossibleShowReward() const;
    // Whether a rewarded ad can ever be shown here: the scene shows them and the SDK serves ads.
    bool ServesRewardedAds() const;
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();

private:
    AdSdk* Sdk() const;
    // The callbacks that raise the notification lists; `fullScreen` adds failed-to-show and the reward.
    AdSdk::Callbacks Notifications(bool fullScreen);
    AdSdk::AdId Request(AdSdk::Format format, const std::string& unitId, AdSdk::Callbacks callbacks);
    void Destroy(AdSdk::AdId& ad);
    void DropRewardedInterstitial();
    static void Raise(const Listeners& listeners);

    std::atomic<AdSdk::AdId> rewardedInterstitialRequest = 0;
    std::vector<AdSdk::AdId> issued;  // every ad asked for, destroyed with the manager
};
