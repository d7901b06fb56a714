#pragma once

#include "app/FloatText.h"

#include <charconv>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A whole command-line value as a number; false when any of it is not.
template <class T>
bool ParseArgValue(const std::string& s, T* out) {
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

inline bool ParseArgValue(const std::string& s, float* out) {
    return FloatText::Parse(s, out);
}

// "on" or "off"; false for anything else.
inline bool ParseOnOff(const std::string& s, bool* out) {
    *out = s == "on";
    return s == "on" || s == "off";
}

// "WxH" with both sides within what a window can be.
inline bool ParseArgSize(const std::string& v, int* width, int* height) {
    constexpr int kMinSide = 64;
    constexpr int kMaxSide = 16384;
    const size_t x = v.find('x');
    return x != std::string::npos && ParseArgValue(v.substr(0, x), width) &&
           ParseArgValue(v.substr(x + 1), height) && *width >= kMinSide && *height >= kMinSide &&
           *width <= kMaxSide && *height <= kMaxSide;
}

template <class Options>
using ArgFlags = std::map<std::string, std::function<void(Options&)>>;
template <class Options>
using ArgValues = std::map<std::string, std::function<bool(Options&, const std::string&)>>;

// Applies flags and "--name value" pairs in order; false with a one-line reason for the first bad one.
template <class Options>
bool ParseArgs(const std::vector<std::string>& args, const ArgFlags<Options>& flags,
               const ArgValues<Options>& values, const std::string& unknown, Options& options,
               std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (const auto flag = flags.find(arg); flag != flags.end()) {
            flag->second(options);
            continue;
        }
        const auto it = values.find(arg);
        if (it == values.end()) {
            *error = unknown + " \"" + arg + "\"";
            return false;
        }
        if (i + 1 >= args.size()) {
            *error = arg + " needs a value";
            return false;
        }
        if (!it->second(options, args[++i])) {
            *error = "bad value \"" + args[i] + "\" for " + arg;
            return false;
        }
    }
    return true;
}
