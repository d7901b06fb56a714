/*
 * Builds the settings by starting from the struct's defaults and overwriting each one for which
 * the JSON asset holds a usable value. Load only returns the result; it reaches Current through
 * Use.
 */
#include "services/GameSettings.h"

#include "platform/Assets.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

namespace {
constexpr const char* kAsset = "settings";

void Warn(const std::string& problem) {
    Log::Warning("settings: " + problem + "; using the built-in value");
}

// An absent key keeps the default silently, while a wrong type or an empty text keeps it with a
// warning. The type test comes first because get throws on a mismatch.
void ReadText(const nlohmann::json& root, const char* key, std::string& value) {
    const auto it = root.find(key);
    if (it == root.end()) {
        return;
    }
    if (!it->is_string() || it->get<std::string>().empty()) {
        Warn(std::string("\"") + key + "\" is not a non-empty text");
        return;
    }
    value = it->get<std::string>();
}

void ReadRate(const nlohmann::json& root, const char* key, double& value) {
    const auto it = root.find(key);
    if (it == root.end()) {
        return;
    }
    // Both ends are allowed: 0 and 1 are taken, while 1.5 warns and leaves the default of 0.15.
    if (!it->is_number() || !(it->get<double>() >= 0 && it->get<double>() <= 1)) {
        Warn(std::string("\"") + key + "\" is not a number from 0 to 1");
        return;
    }
    value = it->get<double>();
}
}  // namespace

GameSettings& GameSettings::Stored() {
    static GameSettings settings;
    return settings;
}

GameSettings GameSettings::Load(const Assets& assets) {
    GameSettings settings;
    std::string error;
    const auto text = assets.LoadText(kAsset, &error);
    if (!text) {
        Warn(error);
        return settings;
    }
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // ends in the branch below.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object()) {
        Warn("the file is not a JSON object");
        return settings;
    }
    // Each key is read by itself, so one bad value doesn't cost the others.
    ReadText(root, "adUnitBanner", settings.adUnitBanner);
    ReadText(root, "adUnitInterstitial", settings.adUnitInterstitial);
    ReadText(root, "adUnitRewarded", settings.adUnitRewarded);
    ReadRate(root, "adLoadFailureRate", settings.adLoadFailureRate);
    ReadText(root, "leaderboardId", settings.leaderboardId);
    ReadText(root, "storeRatingLink", settings.storeRatingLink);
    ReadText(root, "shareLinkBase", settings.shareLinkBase);
    return settings;
}
