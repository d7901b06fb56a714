#pragma once

#include <charconv>
#include <string>

// A whole command-line value as a number; false when any of it is not.
template <class T>
bool ParseArgValue(const std::string& s, T* out) {
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && ptr == end;
}
