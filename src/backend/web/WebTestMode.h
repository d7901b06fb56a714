#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// The page's test mode: `?script=inline:LINES&frames=N&seed=S&level=L[&grid=1]` as the arguments of `sim`.
class WebTestMode {
public:
    static constexpr const char* kInlineScript = "/tmp/inline-script.txt";

    // Whether the query asks for a test run at all.
    static bool Asked(const std::map<std::string, std::string>& query);
    // The `sim` arguments; nullopt with a one-line reason in `error`. An inline script is written out.
    static std::optional<std::vector<std::string>> SimArgs(const std::map<std::string, std::string>& query,
                                                           std::string* error);
};
