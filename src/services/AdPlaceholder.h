#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/ObjectRef.h"
#include "platform/Text.h"

class GameObject;

// What the offline ad SDK puts on screen, drawn with the running scene's widgets: a full-screen plate
// with a countdown and a close button while a full-screen ad shows, and a strip at the top while a
// banner shows. It follows the SDK's state each frame. The full-screen plate is the topmost panel of its
// scene's focus: Escape, or Enter on its close button, closes the ad early.
class AdPlaceholder : public Component {
public:
    static constexpr const char* kObjectName = "AdPlaceholder";
    static constexpr const char* kCloseButtonName = "AdCloseButton";

    ObjectRef cover;          // scene: the full-screen plate's root
    ObjectRef banner;         // scene: the strip
    Ref<Text> countdown;      // scene
    Ref<Image> progress;      // scene: fills as the ad plays
    Ref<Button> closeButton;  // scene

    void Tick() override;
    // Closes the ad on screen without its reward.
    void Close() const;
    // Whether `object` is part of the placeholder, the one thing a player can press while it shows.
    static bool Holds(const GameObject& object);

private:
    void ShowCountdown(bool rewarded, float secondsLeft) const;
};
