/*
 * Settles the language name from the command line, the stored pick or the system locale, and
 * stores new picks. The prefs hold a position in All() plus one, which Pick writes and Picked
 * turns back into a name.
 */
#include "services/LanguageChoice.h"

#include "platform/Prefs.h"

#include <algorithm>
#include <cctype>
#include <map>

// The order is part of the stored format: moving an entry or inserting one before the end would
// change what existing picks mean.
const std::array<LanguageChoice::Language, 5>& LanguageChoice::All() {
    static const std::array<Language, 5> kLanguages{{
        {"english", "English"},
        {"russian", "Русский"},
        {"french", "Français"},
        {"spanish", "Español"},
        {"portuguese", "Português"},
    }};
    return kLanguages;
}

bool LanguageChoice::IsKnown(const std::string& name) {
    return std::any_of(All().begin(), All().end(), [&](const Language& l) { return name == l.name; });
}

std::string LanguageChoice::FromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> kByCode{
        {"fr", "french"}, {"pt", "portuguese"}, {"ru", "russian"}, {"es", "spanish"}};
    // Keeps what precedes the territory, encoding or modifier: "pt_BR.UTF-8" becomes "pt". With
    // none of these marks the whole text is the code.
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = kByCode.find(code);
    return found == kByCode.end() ? kEnglish : found->second;
}

std::optional<std::string> LanguageChoice::Picked(const Prefs& prefs) {
    const int index = prefs.GetInt(kPrefKey, 0);
    if (index < 1 || index > static_cast<int>(All().size())) {
        return std::nullopt;
    }
    return All()[static_cast<size_t>(index - 1)].name;
}

std::string LanguageChoice::Decide(const std::string& fromCommandLine, const Prefs& prefs,
                                   const std::string& locale) {
    // Returned as given, without a check against All().
    if (!fromCommandLine.empty()) {
        return fromCommandLine;
    }
    return Picked(prefs).value_or(FromLocale(locale));
}

// An unknown name changes neither the store nor the command line's choice. "french" sits at index
// 2 and is stored as 3.
void LanguageChoice::Pick(Prefs& prefs, const std::string& name) {
    const auto at =
        std::find_if(All().begin(), All().end(), [&](const Language& l) { return name == l.name; });
    if (at == All().end()) {
        return;
    }
    prefs.SetInt(kPrefKey, static_cast<int>(at - All().begin()) + 1);
    commandLine->clear();
}
