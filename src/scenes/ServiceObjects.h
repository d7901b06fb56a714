#pragma once

class Scene;

// The games-services sign-in and the analytics start, which every first scene of a run carries.
class ServiceObjects {
public:
    static void Add(Scene& scene);
};
