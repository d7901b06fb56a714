#pragma once

#include "platform/Button.h"
#include "platform/Component.h"

// The rewarded-video button: visible only while a rewarded advertisement is loaded; pressing it shows
// the advertisement. Once hidden it stays hidden until its panel is shown again.
class VideoBntAdmob : public Component {
public:
    Ref<Button> adButton;

    void OnCreate() override;
    void OnActivate() override;
    void OnBegin() override;
    void Tick() override;

    bool IsReady() const;
    void ShowAd();

private:
    void FindButton();
};
