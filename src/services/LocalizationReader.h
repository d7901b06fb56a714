#pragma once

#include "platform/Assets.h"
#include "platform/Text.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The localisation table reader: the sheets under "Localization", one table per language, the current
// language and the labels that follow it. The game's reader is process-wide: the tables outlive scenes.
class LocalizationReader : public TextSource {
public:
    using Table = std::map<std::string, std::string>;

    static constexpr const char* kFolder = "Localization";
    static constexpr const char* kDefaultLanguage = "English";  // no sheet names it

    // The game's reader; every label with a key attaches to it.
    static LocalizationReader& Shared();
    // The text of `key` in the current language; `fallback` when the key or the language has none.
    // For texts built in code (counts, countdowns); labels with a key follow the language by themselves.
    static std::string Translate(const std::string& key, const std::string& fallback);
    // A translated template with "{0}" standing for `value` ("Level {0} could not be loaded").
    static std::string Compose(const std::string& key, const std::string& fallback, const std::string& value);

    // Where a lookup made before any reading finds the sheets.
    void UseAssets(Assets source) { assets = std::move(source); }
    // Reads every sheet in `folder`, in name order, the first time only. A sheet that breaks the format
    // stops the reading there (logged); what was read before stays.
    void ReadAll(const Assets& from, const std::string& folder);
    // Adds one sheet's texts; false, logged with the sheet and line, when the sheet stops the reading.
    bool ReadSheet(const std::string& name, const std::string& text);
    // Forgets texts, language and asset root for a new run in the same process; attached labels stay.
    void Reset();

    // Refreshes every attached label and tells every listener.
    void SetLanguage(const std::string& name);
    const std::string& Language() const { return language; }
    // The key's text in the current language; nullopt, logged, when the language or the key is missing.
    std::optional<std::string> Lookup(const std::string& key);
    const std::map<std::string, Table>& Tables() const { return tables; }

    // For texts built in code: `refresh` runs after every change of language until removed.
    int AddListener(std::function<void()> refresh);
    void RemoveListener(int id);

    void Attach(Text& label) override;
    void Detach(Text& label) override;

private:
    bool ReadRow(const std::string& name, const std::vector<std::string>& languages, int line,
                 const std::vector<std::string>& cells);
    void Refresh(Text& label);
    // Each lookup error once per language: labels and status lines ask again and again.
    void Report(const std::string& error);

    Assets assets;
    bool read = false;
    std::map<std::string, Table> tables;
    std::string language = kDefaultLanguage;
    std::set<std::string> reported;
    std::vector<Text*> labels;
    std::map<int, std::function<void()>> listeners;
    int nextListener = 1;
};
