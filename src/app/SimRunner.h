#pragma once

#include "app/SimOptions.h"
#include "app/SimScript.h"

#include <filesystem>
#include <iosfwd>
#include <vector>

class Engine;
class OfflineAnalytics;
class Prefs;
class Scene;

// Runs the real scenes without a window: fixed frame time, a seed, a script, JSON Lines out.
class SimRunner {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitUsage = 2;
    static constexpr int kExitLevel = 3;

    SimRunner(SimOptions options, std::filesystem::path executableDir);
    int Run(std::ostream& out, std::ostream& err);

private:
    bool LoadScript(std::vector<SimCommand>* commands, std::ostream& err) const;
    // Returns the analytics service it installed, whose events the snapshots report.
    OfflineAnalytics& Configure(Engine& engine, const std::filesystem::path& dataDir) const;
    static void Apply(Engine& engine, const SimCommand& command);
    static void Click(const Scene& scene, const SimCommand& command);
    static Prefs FreshProfile();

    SimOptions options;
    std::filesystem::path executableDir;
};
