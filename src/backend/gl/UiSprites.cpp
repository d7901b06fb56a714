/*
 * Maps sprite names to the shape and measures they are drawn with, from one fixed table that both
 * lookups share. A name missing from it still yields a drawable look, with a warning the first
 * time it is asked for.
 */
#include "backend/gl/UiSprites.h"

#include "platform/Log.h"

#include <map>
#include <set>
#include <string>

namespace {
// Built on the first call and constant afterwards. The transparent comparator lets a string_view
// be looked up without making a std::string. Entries that give only a shape keep zero radius,
// softness and stroke.
const std::map<std::string, SpriteLook, std::less<>>& Table() {
    static const std::map<std::string, SpriteLook, std::less<>> kSprites{
        {"", {}},
        {"panel", {UiShape::Box, 16, 0, 0}},
        {"pill", {UiShape::Box, UiSprites::kPill, 0, 0}},
        {"frame", {UiShape::Frame, UiSprites::kPill, 0, 2}},
        {"panelFrame", {UiShape::Frame, 16, 0, 2}},
        {"shadow", {UiShape::Box, 16, 24, 0}},
        {"circle", {UiShape::Circle, 0, 0, 0}},
        {"pause", {UiShape::Pause}},
        {"heart", {UiShape::Heart}},
        {"clock", {UiShape::Clock}},
        {"star", {UiShape::Star}},
        {"lock", {UiShape::Lock}},
        {"sound", {UiShape::Sound}},
        {"soundOff", {UiShape::SoundOff}},
        {"music", {UiShape::Music}},
        {"play", {UiShape::Play}},
        {"replay", {UiShape::Replay}},
        {"arrow", {UiShape::Arrow}},
        {"arrowLeft", {UiShape::ArrowLeft}},
        {"close", {UiShape::Close}},
        {"check", {UiShape::Check}},
        {"coin", {UiShape::Coin}},
        {"hourglass", {UiShape::Hourglass}},
        {"die", {UiShape::Die}},
        {"spikyBall", {UiShape::SpikyBall}},
        {"ringedBall", {UiShape::RingedBall}},
        {"bomb", {UiShape::Bomb}},
        {"harvester", {UiShape::Harvester}},
    };
    return kSprites;
}
}  // namespace

// Unlike Find, this neither logs nor remembers a name that is missing.
bool UiSprites::IsKnown(std::string_view name) { return Table().contains(name); }

SpriteLook UiSprites::Find(std::string_view name) {
    const auto found = Table().find(name);
    if (found != Table().end()) {
        return found->second;
    }
    // Outlives the call, so a sprite drawn every frame under a wrong name logs once and not once
    // per frame.
    static std::set<std::string, std::less<>> reported;
    // insert gives true in second only when the name was not in the set yet.
    if (reported.insert(std::string(name)).second) {
        Log::Warning("unknown sprite '" + std::string(name) + "' drawn as a plain rectangle");
    }
    // The default look is a Box with no rounding, blur or stroke.
    return {};
}
