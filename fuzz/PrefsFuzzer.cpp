/*
 * Reads any bytes as saved prefs, checking that values and an error never come together and that
 * accepted values survive a trip through Serialize and back.
 */
#include "FuzzCheck.h"
#include "platform/Prefs.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    const auto values = Prefs::Parse(text, &error);
    FuzzCheck(values.has_value() == error.empty(), "prefs are parsed exactly when there is no error");
    if (values) {
        std::string again;
        FuzzCheck(Prefs::Parse(Prefs::Serialize(*values), &again) == values,
                  "saved prefs read back the same");
    }
    return 0;
}
