/*
 * Requests ads from the SDK, keeps their ids and passes the SDK's callbacks on to the listener
 * lists. Every load goes through Request, which also records the id in `issued` so that OnRemove
 * can destroy it. An id of 0 stands for no ad, and the show and query methods test for it. The
 * rewarded interstitial takes its own path: its id moves from one atomic to another when the load
 * callback runs, and its callbacks touch the manager's flags instead of the lists.
 */
#include "services/AdmobManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/GameSettings.h"

AdmobManager* AdmobManager::Find(const Scene& scene) {
    GameObject* object = scene.Find(kObjectName);
    return object ? object->GetComponent<AdmobManager>() : nullptr;
}

AdSdk* AdmobManager::Sdk() const {
    return GetEngine().GetAds();
}

void AdmobManager::OnBegin() {
    if (AdSdk* sdk = Sdk()) {
        sdk->SetAppPausedWhileCovered(true);
        sdk->Initialize([] {});
    }
    // Both loads are requested at once rather than from the initialisation callback, which does
    // nothing.
    RequestAndLoadRewardedAd();
    RequestAndLoadRewardedInterstitialAd();
}

// No callback may reach a manager that is gone.
void AdmobManager::OnRemove() {
    // The callbacks capture a plain `this`, so the ads have to go before the manager does. Walking
    // `issued` also reaches rewarded ads whose id a newer request has overwritten.
    if (AdSdk* sdk = Sdk()) {
        for (const AdSdk::AdId ad : issued) {
            sdk->Destroy(ad);
        }
    }
    issued.clear();
}

void AdmobManager::Raise(const Listeners& listeners) {
    for (const auto& listener : listeners) {
        listener();
    }
}

// The lists are read when an event arrives, not when the ad is requested, so a listener added in
// between is called too. The load error's text is dropped here.
AdSdk::Callbacks AdmobManager::Notifications(bool fullScreen) {
    AdSdk::Callbacks callbacks;
    callbacks.onLoaded = [this] { Raise(OnAdLoadedEvent); };
    callbacks.onFailedToLoad = [this](const std::string&) { Raise(OnAdFailedToLoadEvent); };
    callbacks.onOpening = [this] { Raise(OnAdOpeningEvent); };
    callbacks.onClosed = [this] { Raise(OnAdClosedEvent); };
    // Only the rewarded ad asks for these two; banners and interstitials leave them unset.
    if (fullScreen) {
        callbacks.onFailedToShow = [this] { Raise(OnAdFailedToShowEvent); };
        callbacks.onEarnedReward = [this] { Raise(OnUserEarnedRewardEvent); };
    }
    return callbacks;
}

// Without an SDK the result is 0, which callers store as it is, so later show calls do nothing.
AdSdk::AdId AdmobManager::Request(AdSdk::Format format, const std::string& unitId,
                                  AdSdk::Callbacks callbacks) {
    AdSdk* sdk = Sdk();
    if (!sdk) {
        return 0;
    }
    const AdSdk::AdId ad = sdk->Load(format, unitId, std::move(callbacks));
    issued.push_back(ad);
    return ad;
}

// Takes the field by reference and zeroes it even without an SDK, so a second call has no ad left
// to destroy.
void AdmobManager::Destroy(AdSdk::AdId& ad) {
    if (AdSdk* sdk = Sdk(); sdk && ad != 0) {
        sdk->Destroy(ad);
    }
    ad = 0;
}

// The previous rewarded ad is dropped, not destroyed: its callbacks may still arrive.
void AdmobManager::RequestAndLoadRewardedAd() {
    rewardedAd =
        Request(AdSdk::Format::Rewarded, GameSettings::Current().adUnitRewarded, Notifications(true));
    // A new request also clears the earned flag, so the game must read a reward before asking for
    // the next ad.
    IsAdmobRewardEarned = false;
}

void AdmobManager::ShowRewardedAd() {
    if (AdSdk* sdk = Sdk(); sdk && rewardedAd != 0) {
        sdk->Show(rewardedAd, {});
    }
}

// Looks at the present ad: it has to be requested and loaded. ServesRewardedAds instead looks at
// the scene's switch and the SDK, whether or not an ad is ready.
bool AdmobManager::IsPossibleShowReward() const {
    const AdSdk* sdk = Sdk();
    return sdk && rewardedAd != 0 && sdk->IsLoaded(rewardedAd);
}

bool AdmobManager::ServesRewardedAds() const {
    const AdSdk* sdk = Sdk();
    return IsAdmobRewardReady && sdk && sdk->IsEnabled();
}

// Asked for once, at the start: a failure is not retried, and a shown one is not replaced.
void AdmobManager::RequestAndLoadRewardedInterstitialAd() {
    AdSdk::Callbacks callbacks;
    callbacks.onLoaded = [this] { rewardedInterstitialAd = rewardedInterstitialRequest.load(); };
    callbacks.onOpening = [this] { IsAdmobRewardEarned = true; };
    callbacks.onClosed = [this] { DropRewardedInterstitial(); };
    callbacks.onFailedToShow = [this] { DropRewardedInterstitial(); };
    rewardedInterstitialRequest = Request(AdSdk::Format::RewardedInterstitial,
                                          GameSettings::Current().adUnitRewarded, std::move(callbacks));
}

// With the id back at 0, ShowRewardedInterstitialAd returns early.
void AdmobManager::DropRewardedInterstitial() {
    rewardedInterstitialAd = 0;
    IsAdmobRewardEarned = false;
}

// The dismissal clears the flag on the SDK's thread; the reward set through the main-thread queue
// lands after it, so a granted reward survives the dismissal.
void AdmobManager::ShowRewardedInterstitialAd() {
    AdSdk* sdk = Sdk();
    // Read once into a local, because a callback on the SDK's thread may zero the field between
    // the test and the Show call.
    const AdSdk::AdId ad = rewardedInterstitialAd.load();
    if (!sdk || ad == 0) {
        return;
    }
    // The Ref is resolved inside the queued task, not when the reward arrives, since the manager
    // may go while the task waits.
    sdk->Show(ad, [sdk, self = Ref<AdmobManager>(this)] {
        sdk->RunOnMainThread([self] {
            if (AdmobManager* manager = self.Get()) {
                manager->IsAdmobRewardEarned = true;
            }
        });
    });
}

// The old banner is destroyed first, so its id isn't lost when the field is overwritten.
void AdmobManager::RequestBannerAd() {
    DestroyBannerAd();
    bannerView = Request(AdSdk::Format::Banner, GameSettings::Current().adUnitBanner, Notifications(false));
}

void AdmobManager::DestroyBannerAd() {
    Destroy(bannerView);
}

void AdmobManager::RequestAndLoadInterstitialAd() {
    DestroyInterstitialAd();
    interstitialAd = Request(AdSdk::Format::Interstitial, GameSettings::Current().adUnitInterstitial,
                             Notifications(false));
}

// An interstitial that is still loading is skipped silently, so a caller can't count on an ad
// opening or closing.
void AdmobManager::ShowInterstitialAd() {
    if (AdSdk* sdk = Sdk(); sdk && interstitialAd != 0 && sdk->IsLoaded(interstitialAd)) {
        sdk->Show(interstitialAd, {});
    }
}

void AdmobManager::DestroyInterstitialAd() {
    Destroy(interstitialAd);
}
