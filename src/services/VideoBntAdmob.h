#pragma once

#include "platform/Button.h"
#include "platform/Component.h"

// The rewarded-video button: visible only while a rewarded advertisement is loaded; pressing it shows
// the advertisement. Once hidden it stays hidden until its panel shows it again.
class VideoBntAdmob : public Component {
public:
    Ref<Button> adButton;

    void OnCreate() override;
    void OnActivate() override;
    void OnBegin() override;
    void Tick() override;

    bool IsReady() const;
    // Whether pressing the button would show an ad: one is loaded and the scene shows ads.
    bool CanShowAd() const;
    void ShowAd();

private:
    void FindButton();
};
