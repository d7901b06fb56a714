/*
 * Copies the offline ad SDK's presentation onto the scene's widgets at each tick. Tick switches
 * the cover and the banner strip, and only while a full-screen ad shows does it go on to rewrite
 * the countdown and bar. Progress is read afresh from the SDK, and Close hands the request back to
 * it.
 */
#include "services/AdPlaceholder.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "services/LocalizationReader.h"
#include "services/OfflineAdSdk.h"

namespace {
void Show(const ObjectRef& object, bool shown) {
    if (GameObject* o = object.Get(); o && o->IsActiveSelf() != shown) {
        o->SetActive(shown);
    }
}
}  // namespace

void AdPlaceholder::Tick() {
    const OfflineAdSdk* sdk = OfflineAdSdk::Of(GetEngine());
    const OfflineAdSdk::Presentation shown = sdk ? sdk->Presented() : OfflineAdSdk::Presentation{};
    Show(cover, shown.showing);
    Show(banner, shown.banner);
    if (!shown.showing) {
        return;
    }
    ShowCountdown(shown.format != AdSdk::Format::Interstitial, shown.secondsLeft);
}

void AdPlaceholder::ShowCountdown(bool rewarded, float secondsLeft) const {
    if (Text* label = countdown.Get()) {
        // Rounded up, so 2.1 seconds left reads "3" and "0" appears only when no time remains.
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
        label->text = rewarded ? LocalizationReader::Compose("AdRewardCountdown", "Reward in {0} s", seconds)
                               : LocalizationReader::Compose("AdCloseCountdown", "Closes in {0} s", seconds);
    }
    if (Image* bar = progress.Get()) {
        // Empty when secondsLeft equals kShowSeconds, 0.5 at half of it, full at zero.
        bar->fillAmount = 1 - secondsLeft / OfflineAdSdk::kShowSeconds;
    }
}

void AdPlaceholder::Close() const {
    if (OfflineAdSdk* sdk = OfflineAdSdk::Of(GetEngine())) {
        sdk->CloseEarly();
    }
}

// The search starts at the object itself and climbs its parents, so a nested button counts too.
bool AdPlaceholder::Holds(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->transform.parent.Get()) {
        if (o->name == kObjectName) {
            return true;
        }
    }
    return false;
}
