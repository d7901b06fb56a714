#pragma once

#include <filesystem>
#include <string>

// A private directory for one run, removed afterwards unless the caller chose it.
class TempDirectory {
public:
    // An empty `chosen` makes a fresh directory under the system's temporary directory.
    explicit TempDirectory(const std::string& chosen = {});
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    bool owned = false;
};
