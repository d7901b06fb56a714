#include "platform/TextFile.h"

#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
TextFile::WriteObserver& Observer() {
    static TextFile::WriteObserver observer;
    return observer;
}
}  // namespace

void TextFile::SetWriteObserver(WriteObserver observer) {
    Observer() = std::move(observer);
}

bool TextFile::Written(const fs::path& path) {
    if (Observer()) {
        Observer()(path);
    }
    return true;
}

bool TextFile::Read(const fs::path& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        return false;
    }
    *text = buffer.str();
    return true;
}

bool TextFile::WriteAtomically(const fs::path& path, const std::string& text) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
    }
    fs::path temp = path;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            fs::remove(temp, ec);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !synced) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return Written(path);
}

bool TextFile::Append(const fs::path& path, const std::string& text) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
    out.close();
    return out && Written(path);
}

void TextFile::SetAside(const std::filesystem::path& path, const std::string& what, const std::string& reason,
                        const std::string& fallback) {
    std::filesystem::path bad = path;
    bad += ".bad";
    std::error_code ec;
    std::filesystem::rename(path, bad, ec);
    Log::Warning(what + " " + path.string() + " is unusable (" + reason + "); " +
                 (ec ? "it could not be moved aside" : "moved it to " + bad.string()) + "; " + fallback);
}
