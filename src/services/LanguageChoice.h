#pragma once

#include "platform/PlayState.h"

#include <array>
#include <optional>
#include <string>

class Prefs;

// Which of the game's languages to show. In order: the command line's `--lang`, then the player's pick
// on the options screen, then the system locale.
//
// The pick is kept in the prefs store as "Language": 0 (or absent) follows the system, 1 to 5 name
// english, russian, french, spanish, portuguese in that order. Any other value follows the system.
class LanguageChoice {
public:
    struct Language {
        const char* name;        // as the sheets' headers spell it
        const char* nativeName;  // as its speakers write it, for the language buttons
    };

    static constexpr const char* kPrefKey = "Language";
    static constexpr const char* kEnglish = "english";

    static const std::array<Language, 5>& All();
    static bool IsKnown(const std::string& name);
    // "fr_FR.UTF-8" gives "french"; "C", "POSIX", an empty or unknown locale give "english".
    static std::string FromLocale(const std::string& locale);
    // The player's pick from the store, if there is one.
    static std::optional<std::string> Picked(const Prefs& prefs);
    static std::string Decide(const std::string& commandLine, const Prefs& prefs, const std::string& locale);

    // The language named on the command line for this run; empty for none.
    static void UseCommandLine(const std::string& name) { commandLine = name; }
    static const std::string& CommandLine() { return commandLine; }
    // Stores the player's pick; it outranks the command line from now on, as the newer wish.
    static void Pick(Prefs& prefs, const std::string& name);

private:
    struct PlayPart {
        std::string commandLine;
    };
    static inline PlayField<&PlayPart::commandLine> commandLine;
};
