#pragma once

#include "LevelCanvas.h"

#include <string>
#include <vector>

// Checks levels against LevelRules. Every problem becomes one message starting "level N:",
// so an empty result means the levels may ship.
class LevelValidator {
public:
    std::vector<std::string> CheckLevel(int level, const LevelCanvas& canvas) const;
    // levels[0] is level 1. Checks each level and how the levels relate to each other.
    std::vector<std::string> CheckSet(const std::vector<LevelCanvas>& levels) const;

private:
    using Messages = std::vector<std::string>;

    static void CheckCodes(const LevelCanvas& canvas, Messages& problems);
    static void CheckStrip(const LevelCanvas& canvas, Messages& problems);
    static void CheckOpenArea(const LevelCanvas& canvas, Messages& problems);
    static void CheckEntryLane(const LevelCanvas& canvas, Messages& problems);
    static void CheckEnemyPlacement(const LevelCanvas& canvas, Messages& problems);
    static void CheckEnemyRamp(int level, const LevelCanvas& canvas, Messages& problems);
    static void CheckObstacleRamp(int level, const LevelCanvas& canvas, Messages& problems);
    static void CheckDistinct(const std::vector<LevelCanvas>& levels, Messages& problems);
    static void CheckShrinking(const std::vector<LevelCanvas>& levels, Messages& problems);
};
