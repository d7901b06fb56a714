/*
 * Sends each message either to the installed sink, which gets the level and the bare text, or to
 * stderr with a prefix and a newline.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

const char* Log::Prefix(Level level) {
    switch (level) {
    case Log::Level::Info: return "[info] ";
    case Log::Level::Warning: return "[warning] ";
    case Log::Level::Error: return "[error] ";
    }
    return "";
}

void Log::Write(Level level, const std::string& message) {
    if (sink) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "%s%s\n", Prefix(level), message.c_str());
}

Log::Sink Log::SetSink(Sink next) {
    return std::exchange(sink, std::move(next));
}
