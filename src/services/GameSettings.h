#pragma once

#include <string>

class Assets;

// The few values the outside platforms need, read from the asset "settings" (assets/settings.json).
// A missing or bad file, or a bad value, keeps the built-in default with a warning.
struct GameSettings {
    std::string adUnitBanner = "velna-offline/banner-top";
    std::string adUnitInterstitial = "velna-offline/interstitial";
    std::string adUnitRewarded = "velna-offline/rewarded";  // rewarded and rewarded interstitial
    double adLoadFailureRate = 0.15;                         // share of ad loads that fail, 0 to 1
    std::string leaderboardId = "velna-torvik-best-scores";
    std::string storeRatingLink = "https://play.google.com/store/apps/details?id=com.velna.torvik3d";
    std::string shareLinkBase = "http://127.0.0.1:8080/";  // the page a shared level's link opens

    static GameSettings Load(const Assets& assets);
    // The settings of this run; defaults until `Use`.
    static const GameSettings& Current() { return Stored(); }
    static void Use(GameSettings settings) { Stored() = std::move(settings); }

private:
    static GameSettings& Stored();
};
