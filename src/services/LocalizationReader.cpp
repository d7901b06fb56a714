#include "services/LocalizationReader.h"

#include "platform/Log.h"
#include "services/LocalizationSheet.h"

#include <algorithm>

LocalizationReader& LocalizationReader::Shared() {
    static LocalizationReader reader;
    Text::SetSource(&reader);  // before the first label begins, whoever asks first
    return reader;
}

std::string LocalizationReader::Translate(const std::string& key, const std::string& fallback) {
    return Shared().Lookup(key).value_or(fallback);
}

std::string LocalizationReader::Compose(const std::string& key, const std::string& fallback,
                                        const std::string& value) {
    std::string text = Translate(key, fallback);
    if (const size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, value);
    }
    return text;
}

void LocalizationReader::ReadAll(const Assets& from, const std::string& folder) {
    if (read) {
        return;
    }
    read = true;
    for (const std::string& name : from.List(folder)) {
        std::string error;
        const auto text = from.LoadText(name, &error);
        if (!text) {
            Log::Error("localisation: " + error);
            return;
        }
        if (!ReadSheet(name, *text)) {
            return;
        }
    }
}

bool LocalizationReader::ReadSheet(const std::string& name, const std::string& text) {
    const std::vector<SheetRow> rows = LocalizationSheet::Split(text);
    if (rows.empty()) {
        return true;
    }
    const std::vector<std::string> languages(rows.front().cells.begin() + 1, rows.front().cells.end());
    return std::all_of(rows.begin() + 1, rows.end(),
                       [&](const SheetRow& row) { return ReadRow(name, languages, row.line, row.cells); });
}

bool LocalizationReader::ReadRow(const std::string& name, const std::vector<std::string>& languages, int line,
                                 const std::vector<std::string>& cells) {
    const std::string where = "localisation sheet " + name + " line " + std::to_string(line) + ": ";
    if (cells.size() < languages.size() + 1) {
        Log::Error(where + "row \"" + cells.front() + "\" has " + std::to_string(cells.size() - 1) +
                   " texts for " + std::to_string(languages.size()) + " languages; reading stops here");
        return false;
    }
    const std::string& key = cells.front();
    for (const std::string& lang : languages) {
        if (tables[lang].contains(key)) {
            Log::Error(where + "key \"" + key + "\" appears twice for " + lang + "; reading stops here");
            return false;
        }
    }
    for (size_t j = 0; j < languages.size(); ++j) {
        tables[languages[j]][key] = LocalizationSheet::Unescape(cells[j + 1]);
    }
    return true;
}

void LocalizationReader::Reset() {
    assets = Assets();
    read = false;
    reported.clear();
    tables.clear();
    language = kDefaultLanguage;
}

void LocalizationReader::SetLanguage(const std::string& name) {
    language = name;
    reported.clear();
    for (Text* label : std::vector<Text*>(labels)) {
        Refresh(*label);
    }
    for (const auto& [id, refresh] : std::map<int, std::function<void()>>(listeners)) {
        refresh();
    }
}

std::optional<std::string> LocalizationReader::Lookup(const std::string& key) {
    if (!read) {
        ReadAll(assets, kFolder);
    }
    const auto table = tables.find(language);
    if (table == tables.end()) {
        Report("Language not found: " + language);
        return std::nullopt;
    }
    const auto text = table->second.find(key);
    if (text == table->second.end()) {
        Report("Translation not found: " + key);
        return std::nullopt;
    }
    return text->second;
}

void LocalizationReader::Report(const std::string& error) {
    if (reported.insert(error).second) {
        Log::Error(error);
    }
}

int LocalizationReader::AddListener(std::function<void()> refresh) {
    listeners[nextListener] = std::move(refresh);
    return nextListener++;
}

void LocalizationReader::RemoveListener(int id) {
    listeners.erase(id);
}

void LocalizationReader::Attach(Text& label) {
    labels.push_back(&label);
    Refresh(label);
}

void LocalizationReader::Detach(Text& label) {
    std::erase(labels, &label);
}

void LocalizationReader::Refresh(Text& label) {
    if (auto text = Lookup(label.localizationKey)) {
        label.text = std::move(*text);
    }
}
