/*
 * Turns the page's query into the argument list of a test run. Asked decides whether there is a
 * run at all, and SimArgs builds the arguments, writing an inline script to a file so that the run
 * can read it by path.
 */
#include "backend/web/WebTestMode.h"

#include "platform/PlainText.h"
#include "platform/TextFile.h"

namespace {
constexpr const char* kInline = "inline:";
// Query names and the `sim` options they stand for.
const std::map<std::string, std::string> kValueOptions{
    {"frames", "--frames"}, {"seed", "--seed"}, {"level", "--level"}, {"dt", "--dt"}};
}  // namespace

bool WebTestMode::Asked(const std::map<std::string, std::string>& query) {
    return query.contains("script") || query.contains("frames");
}

std::optional<std::vector<std::string>> WebTestMode::SimArgs(const std::map<std::string, std::string>& query,
                                                             std::string* error) {
    std::vector<std::string> args;
    // The map runs in name order, whatever the order in the address: seed=7&frames=60 gives
    // --frames 60 --seed 7. The values pass on as text, unparsed.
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
    // The page ships no scripts: a script travels in the address.
    if (!value.starts_with(kInline)) {
        *error = "script \"" + PlainText::Printable(value.substr(0, 40)) +
                 "\": the page holds no scripts; give the lines as script=inline:LINES";
        return std::nullopt;
    }
    // Written before the arguments name the file, so a failed write gives no arguments.
    if (!TextFile::WriteAtomically(kInlineScript, value.substr(std::string(kInline).size()))) {
        *error = "could not write the inline script";
        return std::nullopt;
    }
    args.insert(args.end(), {"--script", kInlineScript});
    return args;
}
