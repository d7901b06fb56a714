#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/Text.h"

// A strip that shows the latest reminder which fell due while the game was away, until dismissed.
// With none it stays hidden.
class ReminderBanner : public Component {
public:
    Ref<Text> TitleText;  // scene
    Ref<Text> BodyText;   // scene

    void OnBegin() override;
    void Dismiss();
};
