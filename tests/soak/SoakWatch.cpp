/*
 * Checks the game's rules after each frame and returns a line of text for each one found broken.
 * Object counts and level progress are checked in any running scene, while the grid, positions and
 * score need a scene with a map whose grid exists. Several checks compare with values remembered
 * from earlier calls, so one watch belongs to one run and has to be called after every step.
 */
#include "soak/SoakWatch.h"

#include "board/BaseMap.h"
#include "enemies/Balls.h"
#include "platform/Engine.h"
#include "player/Player.h"
#include "ui/LevelManager.h"

#include <algorithm>

namespace {
// A bomb's move can carry its centre a step past the edge before its next collision check turns it back
// inside; anything further out has escaped.
constexpr float kEdgeStep = 0.5f;

// The board's second axis is the world's z. With MaxX 64, x may run from -0.5 to 64.5.
bool OnBoard(const BaseMap& map, const Vec3& p) {
    return p.x >= -kEdgeStep && p.x <= static_cast<float>(map.MaxX) + kEdgeStep && p.z >= -kEdgeStep &&
           p.z <= static_cast<float>(map.MaxY) + kEdgeStep;
}

std::string Where(const Vec3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
}
}  // namespace

std::vector<std::string> SoakWatch::AfterFrame(const Engine& engine) {
    std::vector<std::string> broken;
    const Scene* scene = engine.ActiveScene();
    if (!scene) {
        return {"no scene is running"};
    }
    // True only on the first frame that shows a different scene object, because lastScene is
    // updated at once.
    const bool sceneStarted = scene != lastScene;
    lastScene = scene;
    CheckObjects(*scene, sceneStarted, &broken);
    CheckProgress(engine, &broken);
    if (const BaseMap* map = scene->FindComponentWithTag<BaseMap>("MapTag"); map && map->Grid) {
        CheckGrid(*map, &broken);
        CheckPositions(*map, &broken);
        CheckScore(sceneStarted, &broken);
    }
    return broken;
}

void SoakWatch::CheckGrid(const BaseMap& map, std::vector<std::string>* broken) const {
    for (int x = 0; x < map.MaxX; ++x) {
        for (int y = 0; y < map.MaxY; ++y) {
            const int code = (*map.Grid)(x, y);
            if (code != BaseMap::CM_EMPTY && code != BaseMap::CM_FILLED) {
                broken->push_back("grid cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds " +
                                  std::to_string(code));
                // The first bad cell ends the scan, so a spoiled grid gives one report a frame and
                // not one for each cell.
                return;
            }
        }
    }
}

void SoakWatch::CheckPositions(const BaseMap& map, std::vector<std::string>* broken) const {
    for (const Ref<Balls>& enemy : map.Enemys) {
        const Balls* ball = enemy.Get();
        // An empty reference and an enemy on its way out are both reported, and neither has its
        // position read.
        if (!ball || ball->Object().IsBeingDestroyed()) {
            broken->push_back("Enemys holds a destroyed enemy");
        } else if (!OnBoard(map, ball->GetTransform().position)) {
            broken->push_back(ball->Object().name + " left the board at " +
                              Where(ball->GetTransform().position));
        }
    }
    const Player* cutter = map.Torvik.Get();
    if (!cutter || Player::State == Player::cmGameCompleted) {
        return;  // the winner's celebration flight leaves the board on purpose
    }
    // The cell must be a real index, 0 to MaxX - 1, while the position is allowed the extra half
    // step, so the two are tested separately.
    const bool cellInside = cutter->x >= 0 && cutter->x < map.MaxX && cutter->y >= 0 && cutter->y < map.MaxY;
    if (!cellInside || !OnBoard(map, cutter->GetTransform().position)) {
        broken->push_back("the cutter left the board at cell (" + std::to_string(cutter->x) + ", " +
                          std::to_string(cutter->y) + "), " + Where(cutter->GetTransform().position));
    }
}

void SoakWatch::CheckScore(bool sceneStarted, std::vector<std::string>* broken) {
    // The event list covers the whole run, so a restart shows as a count higher than last frame's:
    // 2 now against 1 seen before excuses a fall in score.
    const size_t restarts = static_cast<size_t>(std::ranges::count(events, std::string("level_restart")));
    const bool replayed = restarts > restartsSeen;
    const bool newLevel = sceneStarted || LevelManager::CurrentLevel != lastLevel;
    if (Player::Score < lastScore && !replayed && !newLevel) {
        broken->push_back("the score fell from " + std::to_string(lastScore) + " to " +
                          std::to_string(Player::Score));
    }
    restartsSeen = restarts;
    // Stored even after a fall, so a drop from 500 to 300 is reported once and the next frame
    // compares with 300.
    lastScore = Player::Score;
    lastLevel = LevelManager::CurrentLevel;
}

void SoakWatch::CheckProgress(const Engine& engine, std::vector<std::string>* broken) {
    NeverFalls("LevelReached", LevelManager::LevelReached, &lastReached, broken);
    // The stored value is checked apart from the one in memory, since either could fall alone. A
    // missing entry reads as 1.
    NeverFalls("the stored LevelReached", engine.prefs.GetInt("LevelReached", 1), &lastStoredReached, broken);
}

// The highest value is kept, not the last one, so a fall from 7 to 5 is reported on each frame
// until the value is back at 7.
void SoakWatch::NeverFalls(const char* what, int value, int* highest, std::vector<std::string>* broken) {
    if (value < *highest) {
        broken->push_back(std::string(what) + " fell from " + std::to_string(*highest) + " to " +
                          std::to_string(value));
    }
    *highest = std::max(*highest, value);
}

void SoakWatch::CheckObjects(const Scene& scene, bool sceneStarted, std::vector<std::string>* broken) {
    const size_t count = scene.Objects().size();
    if (count > kMaxObjects) {
        broken->push_back(scene.Name() + " holds " + std::to_string(count) + " objects");
    }
    // The total is limited on every frame, but growth is judged only as a scene starts, before
    // play adds objects of its own.
    if (!sceneStarted) {
        return;
    }
    const auto key = std::make_pair(scene.Name(), static_cast<int>(LevelManager::CurrentLevel));
    // try_emplace leaves an existing entry untouched, so each later start is measured against the
    // first one for that scene and level. A leak of a few objects per load therefore adds up until
    // it exceeds the slack.
    const auto [first, inserted] = startObjects.try_emplace(key, count);
    if (!inserted && count > first->second + kObjectSlack) {
        broken->push_back(scene.Name() + " of level " + std::to_string(key.second) + " started with " +
                          std::to_string(count) + " objects, " + std::to_string(first->second) +
                          " the first time: objects leak across loads");
    }
}
