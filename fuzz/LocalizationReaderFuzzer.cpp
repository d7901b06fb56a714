#include "FuzzCheck.h"
#include "platform/Log.h"
#include "services/LocalizationReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {
void CheckPlain(Log::Level, const std::string& message) {
    FuzzCheck(std::ranges::all_of(message, [](char c) { return c >= 0x20 && c < 0x7f; }),
              "a sheet's messages are plain text, whatever bytes it held");
}

// Every text of every table, for comparing two readings.
bool SameTables(const LocalizationReader& a, const LocalizationReader& b) {
    return a.Tables() == b.Tables();
}
}  // namespace

// Reads one sheet as the game reads its sheets, then looks every key up in every language it holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    [[maybe_unused]] static const bool checked = (Log::SetSink(CheckPlain), true);
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    LocalizationReader first;
    LocalizationReader second;
    first.ReadSheet("fuzz", text);
    second.ReadSheet("fuzz", text);
    FuzzCheck(SameTables(first, second), "the same sheet always reads to the same tables");
    for (const auto& [language, table] : first.Tables()) {
        first.SetLanguage(language);
        FuzzCheck(first.Language() == language, "a language with a table can be chosen");
        for (const auto& [key, value] : table) {
            FuzzCheck(first.Lookup(key) == value, "every key read is found in its language");
        }
    }
    return 0;
}
