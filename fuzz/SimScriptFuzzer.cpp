/*
 * Takes any bytes through the two steps of SimScript, Parse and then ExpandSwipes on what it
 * accepted. Refused scripts are checked for a readable error, accepted ones for frame order before
 * and after expanding, a bounded length and no remaining swipes.
 */
#include "FuzzCheck.h"
#include "app/SimScript.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {
bool ByFrame(const std::vector<SimCommand>& commands) {
    // Equal neighbours pass, so several commands may share a frame.
    return std::ranges::is_sorted(commands, {}, &SimCommand::frame);
}
}  // namespace

// Parses and expands the script as a run would before its first frame.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), size));
    std::string error;
    const auto commands = SimScript::Parse(in, &error);
    FuzzCheck(commands.has_value() == error.empty(), "a script is parsed exactly when there is no error");
    FuzzCheck(commands || error.starts_with("script:"), "a script error names its line");
    // Bytes from 0x80 up fail whether char is signed or not: as negative values they miss the
    // lower bound, as positive ones the upper.
    FuzzCheck(std::ranges::all_of(error, [](char c) { return c >= 0x20 && c < 0x7f; }),
              "a script error is plain text, whatever bytes the script held");
    if (commands) {
        FuzzCheck(ByFrame(*commands), "commands come in frame order");
        const auto expanded = SimScript::ExpandSwipes(*commands);
        FuzzCheck(expanded.size() <= static_cast<size_t>(SimScript::kMaxQueuedInput),
                  "a script queues no more input than its bound");
        FuzzCheck(ByFrame(expanded), "expanded commands come in frame order");
        FuzzCheck(std::ranges::none_of(expanded,
                                       [](const SimCommand& c) { return c.kind == SimCommand::Kind::Swipe; }),
                  "no swipe is left after expanding");
    }
    return 0;
}
