// The store files as the game opens them, in every shape the data folder can hold one: the input's first
// byte picks the shape (regular, far too large, a FIFO, a link to /dev/zero, a folder) and the store,
// the rest is the contents. No shape may hang or crash a store, nor make it lose or replace a file it
// was told to leave alone.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/TextFile.h"
#include "services/OfflineNotifications.h"
#include "ui/LevelRecords.h"

namespace fs = std::filesystem;

namespace {
enum class Shape { Regular, TooLarge, Fifo, LinkToZero, Folder, kCount };

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "velna-store-fuzz-XXXXXX").string();
        FuzzCheck(::mkdtemp(pattern.data()) != nullptr, "a folder to fuzz in");
        Log::SetSink([](Log::Level, const std::string&) {});
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
        });
        return fs::path(pattern);
    }();
    return folder;
}

void Make(Shape shape, const fs::path& file, const std::string& contents) {
    switch (shape) {
        case Shape::Regular: TextFile::WriteAtomically(file, contents); break;
        case Shape::TooLarge:  // sparse, so a huge file costs nothing to make
            TextFile::WriteAtomically(file, contents);
            fs::resize_file(file, TextFile::kStoreLimit + 1 + contents.size());
            break;
        case Shape::Fifo: ::mkfifo(file.c_str(), 0600); break;
        case Shape::LinkToZero: fs::create_symlink("/dev/zero", file); break;
        case Shape::Folder: fs::create_directory(file); break;
        case Shape::kCount: break;
    }
}

// Opens the store on its file and makes one change. Only a regular file's `contents` may be read.
void OpenAndChange(uint8_t store, const std::string& contents, bool readable) {
    const fs::path& folder = Folder();
    switch (store % 3) {
        case 0: {
            Prefs prefs(folder / "prefs.json");
            std::string error;
            const auto parsed = readable ? Prefs::Parse(contents, &error) : std::nullopt;
            FuzzCheck(prefs.All() == parsed.value_or(std::map<std::string, int>()),
                      "prefs hold the file or nothing");
            prefs.SetInt("LevelReached", 2);
            break;
        }
        case 1: LevelRecords(folder).Record(1, 100, 1); break;
        default:
            OfflineNotifications(folder, [] { return std::int64_t{0}; }).Schedule({"t", "x", 1, {}, {}, {}});
            break;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 2) {
        return 0;
    }
    const auto shape = static_cast<Shape>(bytes[0] % static_cast<uint8_t>(Shape::kCount));
    const std::string contents(reinterpret_cast<const char*>(bytes + 2), size - 2);
    const fs::path& folder = Folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        fs::remove_all(entry.path(), ec);
    }
    const std::string names[] = {"prefs.json", "records.json", "reminders.json"};
    const fs::path file = folder / names[bytes[1] % 3];
    Make(shape, file, contents);
    const fs::file_type before = fs::symlink_status(file, ec).type();
    OpenAndChange(bytes[1], contents, shape == Shape::Regular);
    const bool leftAlone = shape == Shape::Fifo || shape == Shape::LinkToZero || shape == Shape::Folder;
    FuzzCheck(!leftAlone || fs::symlink_status(file, ec).type() == before,
              "a FIFO, link or folder stays as it was");
    FuzzCheck(leftAlone || fs::is_regular_file(fs::symlink_status(file, ec)),
              "a store file ends up a regular file");
    return 0;
}
