#pragma once

class AdmobManager;
class Scene;

// A scene's advertisements: the ad manager as the scene configures it and the placeholder the offline
// SDK draws over everything.
class AdLayer {
public:
    static AdmobManager& Build(Scene& scene);
};
