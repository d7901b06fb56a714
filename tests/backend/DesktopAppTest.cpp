/*
 * Checks how the desktop layer picks the system language from the environment and which addresses
 * it refuses to open. The locale variables are replaced for each case and restored after it.
 */
#include "backend/desktop/DesktopApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {
// Sets an environment variable for the length of a test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* variable, const char* value) : name(variable) {
        if (const char* old = std::getenv(variable)) {
            // Copied at once, because the pointer from getenv may not survive the setenv below.
            previous = old;
        }
        // Null removes the variable, which differs from setting it to an empty string.
        value ? setenv(variable, value, 1) : unsetenv(variable);
    }
    ~ScopedEnv() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name;
    std::optional<std::string> previous;
};
}  // namespace

TEST(DesktopAppTest, TheLanguageComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    // An empty LC_ALL counts as unset: the third case falls through to LANG.
    for (const Case& c : {Case{"de_DE.UTF-8", "fr_FR", "es_ES", "de_DE.UTF-8"}, Case{nullptr, "fr_FR", "es_ES", "fr_FR"},
                          Case{"", nullptr, "ru_RU.UTF-8", "ru_RU.UTF-8"}, Case{nullptr, nullptr, nullptr, ""}}) {
        const ScopedEnv all("LC_ALL", c.all);
        const ScopedEnv messages("LC_MESSAGES", c.messages);
        const ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(DesktopApp().SystemLanguage(), c.expected);
    }
}

TEST(DesktopAppTest, AnAddressThatLooksLikeAnOptionIsNeverHandedOver) {
    DesktopApp app;
    EXPECT_FALSE(app.OpenUrl(""));
    EXPECT_FALSE(app.OpenUrl("--help"));
}
