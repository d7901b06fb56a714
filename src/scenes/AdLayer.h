#pragma once

class AdmobManager;
class Scene;
class UiFocus;

// A scene's advertisements: the ad manager as the scene configures it and the placeholder the offline
// SDK draws over everything.
class AdLayer {
public:
    static AdmobManager& Build(Scene& scene);
    // Puts the full-screen placeholder over every other panel of the scene's focus, so the keys work it.
    static void AddToFocus(const Scene& scene, UiFocus& focus);
};
