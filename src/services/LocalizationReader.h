#pragma once

#include <string>

// The localisation table reader: the sheets under "Localization", one table per language, the current
// language and the labels that follow it. Process-wide: the tables outlive scenes.
class LocalizationReader {
public:
    // The text of `key` in the current language; `fallback` when the key or the language has none.
    // For texts built in code (counts, countdowns); labels with a key follow the language by themselves.
    static std::string Translate(const std::string& key, const std::string& fallback);
};
