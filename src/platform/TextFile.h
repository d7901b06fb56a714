#pragma once

#include <filesystem>
#include <string>

// Whole-file reads and crash-safe writes.
class TextFile {
public:
    static bool Read(const std::filesystem::path& path, std::string* text);
    // Writes a temporary file beside the target, flushes it to disk and renames it over the target.
    static bool WriteAtomically(const std::filesystem::path& path, const std::string& text);
    static bool Append(const std::filesystem::path& path, const std::string& text);
};
