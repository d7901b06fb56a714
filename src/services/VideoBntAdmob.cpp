/*
 * Puts the rewarded-video button on screen when its object is created, activated or begun, and
 * takes it off at the first tick where the scene has no ad manager or that manager cannot show a
 * reward.
 */
#include "services/VideoBntAdmob.h"

#include "platform/GameObject.h"
#include "services/AdmobManager.h"

void VideoBntAdmob::FindButton() {
    adButton = Object().GetComponent<Button>();
    Object().SetActive(true);
}

void VideoBntAdmob::OnCreate() {
    FindButton();
}

void VideoBntAdmob::OnActivate() {
    FindButton();
}

void VideoBntAdmob::OnBegin() {
    FindButton();
    // The press is hooked up only here: FindButton also runs on each activation, where adding it
    // would stack up handlers.
    if (Button* button = adButton.Get()) {
        button->onClick.emplace_back([this] { ShowAd(); });
    }
}

void VideoBntAdmob::Tick() {
    if (!IsReady()) {
        Object().SetActive(false);
    }
}

bool VideoBntAdmob::IsReady() const {
    const AdmobManager* ads = AdmobManager::Find(GetScene());
    return ads && ads->IsPossibleShowReward();
}

bool VideoBntAdmob::CanShowAd() const {
    const AdmobManager* ads = AdmobManager::Find(GetScene());
    return ads && ads->IsAdmobRewardReady && ads->IsPossibleShowReward();
}

void VideoBntAdmob::ShowAd() {
    AdmobManager* ads = AdmobManager::Find(GetScene());
    if (ads && ads->IsAdmobRewardReady) {
        ads->ShowRewardedAd();
    }
    // Hidden after a press even if no ad was ready.
    Object().SetActive(false);
}
