#include "ui/GameOverDlg.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "services/AdmobManager.h"

void GameOverDlg::Toggle() {
    GameObject* root = ui.Get();
    if (!root) {
        return;
    }
    root->SetActive(!root->IsActiveSelf());
    const bool shown = root->IsActiveSelf();
    if (GameObject* text = GameOverText.Get()) {
        text->SetActive(!shown);
    }
    if (GameObject* video = videoButton.Get(); video && shown) {
        video->SetActive(true);
    }
    if (!shown) {
        Time::timeScale = 1;
    }
}

void GameOverDlg::OnActivate() {
    intTime = 0;
}

void GameOverDlg::Tick() {
    intTime += Time::deltaTime;
    if (intTime <= 1.0f) {
        return;
    }
    AdmobManager* ads = AdmobManager::Find(GetScene());
    if (ads && ads->IsPossibleShowReward()) {
        attempt = 0;
    } else {
        ++attempt;
        if (ads) {
            ads->RequestAndLoadRewardedAd();
        }
    }
    intTime = 0;
}
