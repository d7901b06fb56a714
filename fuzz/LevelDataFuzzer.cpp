#include "FuzzCheck.h"
#include "board/LevelData.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The first byte picks how many values the file must hold, so short inputs reach the value checks too;
// the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t minimumValues = bytes[0];
    const std::string text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    std::string error;
    const auto level = LevelData::Parse(text, minimumValues, &error);
    FuzzCheck(level.has_value() == error.empty(), "a level is parsed exactly when there is no error");
    FuzzCheck(!level || level->data.size() == minimumValues, "a level holds the values asked for");
    return 0;
}
