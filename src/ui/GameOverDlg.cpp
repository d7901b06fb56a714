#include "ui/GameOverDlg.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "services/AdmobManager.h"
#include "services/LocalizationReader.h"
#include "services/VideoBntAdmob.h"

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
    if (shown) {
        ShowCause();
    } else {
        Time::timeScale = 1;
    }
}

void GameOverDlg::OnActivate() {
    intTime = 0;
}

void GameOverDlg::Tick() {
    OfferVideo();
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

// The lives are counted first: a last life lost as the clock ran out ends the game by the lives.
void GameOverDlg::ShowCause() const {
    Text* label = causeText.Get();
    const Player* cutter = GetScene().FindComponentWithTag<Player>("Player");
    if (!label || !cutter) {
        return;
    }
    const bool noLives = cutter->Lifes <= 0;
    label->localizationKey = noLives ? "GameOverNoLives" : "GameOverNoTime";
    label->text =
        LocalizationReader::Translate(label->localizationKey, noLives ? "Out of lives." : "Out of time.");
}

// An ad that loads while the panel is up, after the button hid itself, brings the button back.
void GameOverDlg::OfferVideo() const {
    GameObject* video = videoButton.Get();
    const VideoBntAdmob* button = video ? video->GetComponent<VideoBntAdmob>() : nullptr;
    if (button && !video->IsActiveSelf() && button->CanShowAd()) {
        video->SetActive(true);
    }
}
