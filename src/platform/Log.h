#pragma once

#include <functional>
#include <string>

// The debug log: stderr with a level prefix, or a sink that tests install.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Info(const std::string& message) { Write(Level::Info, message); }
    static void Warning(const std::string& message) { Write(Level::Warning, message); }
    static void Error(const std::string& message) { Write(Level::Error, message); }
    static void Write(Level level, const std::string& message);
    // Replaces the destination; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    static const char* Prefix(Level level);

private:
    static inline Sink sink;
};
