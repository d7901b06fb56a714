#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class BaseMap;
class Engine;
class Scene;

// What must hold after every frame of any run, whatever the input: a clean grid, everything on the
// board, no dead enemy on the list, a score that only falls on a replay or a new level, progress that
// never falls, and no objects piling up from one scene load to the next.
class SoakWatch {
public:
    // `log` is the analytics log of the run, where a replay shows as "level_restart".
    explicit SoakWatch(const std::vector<std::string>& log) : events(log) {}

    // Everything that broke in the frame just stepped; empty when all holds.
    std::vector<std::string> AfterFrame(const Engine& engine);

    static constexpr size_t kMaxObjects = 5000;
    // Objects a scene may start with beyond its first start, for things made on the fly.
    static constexpr size_t kObjectSlack = 16;

private:
    void CheckGrid(const BaseMap& map, std::vector<std::string>* broken) const;
    void CheckPositions(const BaseMap& map, std::vector<std::string>* broken) const;
    void CheckScore(bool sceneStarted, std::vector<std::string>* broken);
    void CheckProgress(const Engine& engine, std::vector<std::string>* broken);
    static void NeverFalls(const char* what, int value, int* highest, std::vector<std::string>* broken);
    void CheckObjects(const Scene& scene, bool sceneStarted, std::vector<std::string>* broken);

    const std::vector<std::string>& events;
    // The engine builds the next scene while the running one still lives, so a scene change always shows
    // as a new address from one frame to the next.
    const Scene* lastScene = nullptr;
    size_t restartsSeen = 0;
    int32_t lastScore = 0;
    int32_t lastLevel = 0;
    int lastReached = 0;
    int lastStoredReached = 0;
    std::map<std::pair<std::string, int>, size_t> startObjects;  // by scene and level
};
