#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/PlayState.h"

class Scene;

// What only a developer wants on screen, such as the ad loader's status lines: hidden unless asked
// for. F3 (the key "f3") switches it in every scene at once; the page's `?debug=1` starts with it shown.
class DeveloperOverlay : public Component {
    struct PlayPart {
        bool shown = false;
    };

public:
    static constexpr const char* kObjectName = "DeveloperOverlay";
    static constexpr const char* kToggleKey = "f3";
    static inline PlayField<&PlayPart::shown> shown;  // game-wide, kept across scenes

    ObjectRef content;  // scene: the root of what the overlay holds

    // Makes the scene's overlay and returns the object its widgets go under.
    static GameObject& Build(Scene& scene);
    // The overlay of the running scene, or null when it has none.
    static const DeveloperOverlay* Find(const Scene& scene);

    void OnBegin() override;
    void Tick() override;
    bool IsShown() const;

private:
    void Apply() const;
};
