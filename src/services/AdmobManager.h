#pragma once

#include "platform/Component.h"

#include <atomic>
#include <functional>
#include <vector>

// The game's one contact with the ad SDK, found by its object name "AdmobManager". Until the SDK's
// stand-in arrives it has no advertisement to offer: nothing loads, so nothing can be shown.
class AdmobManager : public Component {
public:
    static constexpr const char* kObjectName = "AdmobManager";

    std::vector<std::function<void()>> OnAdLoadedEvent;
    std::vector<std::function<void()>> OnAdFailedToLoadEvent;
    std::vector<std::function<void()>> OnAdOpeningEvent;
    std::vector<std::function<void()>> OnAdFailedToShowEvent;
    std::vector<std::function<void()>> OnUserEarnedRewardEvent;
    std::vector<std::function<void()>> OnAdClosedEvent;
    // Set from the SDK's thread when a reward is granted; the game polls and clears it on its own.
    std::atomic<bool> IsAdmobRewardEarned = false;
    bool IsAdmobRewardReady = false;  // scene
    bool gameStarted = false;         // scene

    // The manager of the running scene, or null when the scene has none.
    static AdmobManager* Find(const Scene& scene);

    void RequestAndLoadRewardedAd();
    void ShowRewardedAd() {}
    bool IsPossibleShowReward() const { return false; }
};
