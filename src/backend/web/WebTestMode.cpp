#include "backend/web/WebTestMode.h"

#include "platform/TextFile.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr const char* kInline = "inline:";
// Query names and the `sim` options they stand for.
const std::map<std::string, std::string> kValueOptions{
    {"frames", "--frames"}, {"seed", "--seed"}, {"level", "--level"}, {"dt", "--dt"}};
}  // namespace

bool WebTestMode::Asked(const std::map<std::string, std::string>& query) {
    return query.contains("script") || query.contains("frames");
}

bool WebTestMode::IsScriptName(const std::string& name) {
    return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
}

std::optional<std::vector<std::string>> WebTestMode::SimArgs(const std::map<std::string, std::string>& query,
                                                             std::string* error) {
    std::vector<std::string> args;
    for (const auto& [name, option] : kValueOptions) {
        if (const auto it = query.find(name); it != query.end()) {
            args.insert(args.end(), {option, it->second});
        }
    }
    if (const auto grid = query.find("grid"); grid != query.end() && grid->second == "1") {
        args.push_back("--grid");
    }
    const auto script = query.find("script");
    if (script == query.end()) {
        return args;
    }
    const std::string& value = script->second;
    if (value.starts_with(kInline)) {
        if (!TextFile::WriteAtomically(kInlineScript, value.substr(std::string(kInline).size()))) {
            *error = "could not write the inline script";
            return std::nullopt;
        }
        args.insert(args.end(), {"--script", kInlineScript});
    } else if (IsScriptName(value)) {
        args.insert(args.end(), {"--script", std::string(kScriptDir) + "/" + value});
    } else {
        *error = "script \"" + value + "\": not a script name (letters, digits, '-', '_', '.')";
        return std::nullopt;
    }
    return args;
}
