/*
 * Uses a chosen path as it stands without creating it; otherwise only a successful mkdtemp sets
 * owned, which lets the destructor delete the tree.
 */
#include "platform/TempDirectory.h"

#include <cstdlib>

namespace fs = std::filesystem;

TempDirectory::TempDirectory(const std::string& chosen) {
    if (!chosen.empty()) {
        path = chosen;
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "velna-XXXXXX").string();
    if (::mkdtemp(pattern.data())) {
        path = pattern;
        owned = true;
    }
}

TempDirectory::~TempDirectory() {
    std::error_code ec;
    if (owned) {
        fs::remove_all(path, ec);
    }
}
