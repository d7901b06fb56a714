/*
 * Gives the records reader any bytes as text and checks that it returns either records or an
 * error, and that records it accepts are equal after being written out and read again.
 */
#include "FuzzCheck.h"
#include "ui/LevelRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    const auto records = LevelRecords::Parse(text, &error);
    FuzzCheck(records.has_value() == error.empty(), "records are parsed exactly when there is no error");
    if (records) {
        std::string again;
        FuzzCheck(LevelRecords::Parse(LevelRecords::Serialize(*records), &again) == records,
                  "saved records read back the same");
    }
    return 0;
}
