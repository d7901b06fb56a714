#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/PlayState.h"
#include "platform/Vec.h"

class Scene;

// What only a developer wants on screen, such as the ad loader's status lines: hidden unless asked
// for. F3 (the key "f3") switches it in every scene at once; the page's `?debug=1` starts with it shown.
// A phone's window has no room beside the controls and the board for it, so it stays hidden there.
class DeveloperOverlay : public Component {
    struct PlayPart {
        bool shown = false;
    };

public:
    static constexpr const char* kObjectName = "DeveloperOverlay";
    static constexpr const char* kToggleKey = "f3";
    static inline PlayField<&PlayPart::shown> shown;  // game-wide, kept across scenes
    // The smaller window side, in CSS pixels, from which the overlay has room: past any phone's.
    static constexpr float kSmallestSide = 500;

    ObjectRef content;  // scene: the root of what the overlay holds

    // Makes the scene's overlay and returns the object its widgets go under.
    static GameObject& Build(Scene& scene);
    // The overlay of the running scene, or null when it has none.
    static const DeveloperOverlay* Find(const Scene& scene);

    void OnBegin() override;
    void Tick() override;
    bool IsShown() const;
    // Whether a window of that size has room for the overlay.
    static bool FitsBeside(const Vec2& window);

private:
    void Apply() const;
};
