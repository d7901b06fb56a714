#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class Engine;

// The simulation's view of a frame, as one JSON object whose keys keep a fixed order.
class Snapshot {
public:
    // `started`: the clips started since the snapshot before.
    static nlohmann::ordered_json Take(const Engine& engine, long frame, bool withGrid,
                                       const std::vector<std::string>& events,
                                       const std::vector<std::string>& started = {});
};
