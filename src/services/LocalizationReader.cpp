/*
 * Reads the localisation sheets into one table per language and serves texts by key to labels and
 * other callers. ReadAll passes each sheet through ReadSheet and ReadRow, and the first error ends
 * all reading but keeps the rows stored so far. Lookup reads the sheets on first need if nobody
 * has done so. SetLanguage then pushes the new texts to attached labels and tells the listeners.
 */
#include "services/LocalizationReader.h"

#include "platform/Log.h"
#include "platform/PlainText.h"
#include "platform/TextFile.h"
#include "services/LocalizationSheet.h"

#include <algorithm>
#include <cctype>

LocalizationReader& LocalizationReader::Shared() {
    static LocalizationReader reader;
    Text::SetSource(&reader);  // before the first label begins, whoever asks first
    return reader;
}

std::string LocalizationReader::Translate(const std::string& key, const std::string& fallback) {
    return Shared().Lookup(key).value_or(fallback);
}

// Only the first "{0}" is replaced: "Closes in {0} s" with "5" gives "Closes in 5 s". A
// translation without the mark is returned unchanged.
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
    // Set before reading, so a failed read isn't tried again at each lookup; Reset allows another.
    read = true;
    for (const std::string& name : from.List(folder)) {
        std::string error;
        const auto text = from.LoadText(name, &error, TextFile::kSheetLimit);
        if (!text) {
            Log::Error("localisation sheet " + name + ": " + error + "; reading stops here");
            return;
        }
        if (!ReadSheet(name, *text)) {
            return;
        }
    }
}

namespace {
// The most of one text a sheet may hold: several times the longest shipped one, and far more than any
// box shows.
constexpr size_t kLongestText = 2048;

std::string Where(const std::string& sheet, int line) {
    return "localisation sheet " + sheet + " line " + std::to_string(line) + ": ";
}

// Returns false so that a caller can log the error and end the reading in one statement.
bool Stop(const std::string& sheet, int line, const std::string& reason) {
    Log::Error(Where(sheet, line) + reason + "; reading stops here");
    return false;
}

bool IsLanguageName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

bool IsKeyColumn(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return name == "key";
}

// Why a header cannot name the sheet's columns; empty when it can.
std::string HeaderProblem(const std::vector<std::string>& cells) {
    if (!IsKeyColumn(cells.front()) || cells.size() < 2) {
        return "the first line must read \"key,LANGUAGE,...\", not \"" +
               PlainText::Printable(cells.front()) + (cells.size() < 2 ? "" : ",...") + "\"";
    }
    std::set<std::string> seen;
    for (size_t j = 1; j < cells.size(); ++j) {
        if (!IsLanguageName(cells[j])) {
            return "column " + std::to_string(j + 1) + " \"" + PlainText::Printable(cells[j]) +
                   "\" is not a language name";
        }
        // Two columns of one name would write to the same table, the second over the first.
        if (!seen.insert(cells[j]).second) {
            return "language \"" + cells[j] + "\" has two columns";
        }
    }
    return {};
}

// At most kLongestText bytes, cut before a whole character and ended with an ellipsis.
std::string Shortened(const std::string& text) {
    // Leaves three bytes for the ellipsis in UTF-8, so the cut starts at 2045. If that byte is the
    // second of a two-byte character, `end` drops to 2044 and the result is 2047 bytes. The text
    // must be longer than the limit, as ReadRow ensures, for the index to be in range.
    size_t end = kLongestText - 3;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;  // not inside a character's bytes
    }
    return text.substr(0, end) + "\u2026";
}
}  // namespace

// Split can return rows and a problem together. The good rows are stored first and the problem is
// reported after them, unless a row has already stopped the reading with its own error.
bool LocalizationReader::ReadSheet(const std::string& name, const std::string& text) {
    SheetProblem problem;
    const std::vector<SheetRow> rows = LocalizationSheet::Split(text, &problem);
    if (rows.empty()) {
        return problem.reason.empty() ? Stop(name, 1, "the sheet is empty")
                                      : Stop(name, problem.line, problem.reason);
    }
    if (const std::string header = HeaderProblem(rows.front().cells); !header.empty()) {
        return Stop(name, rows.front().line, header);
    }
    // The key's column is left out, so language j has its text in cell j + 1.
    const std::vector<std::string> languages(rows.front().cells.begin() + 1, rows.front().cells.end());
    const bool rowsRead = std::all_of(rows.begin() + 1, rows.end(), [&](const SheetRow& row) {
        return ReadRow(name, languages, row.line, row.cells);
    });
    return rowsRead && (problem.reason.empty() || Stop(name, problem.line, problem.reason));
}

bool LocalizationReader::ReadRow(const std::string& name, const std::vector<std::string>& languages, int line,
                                 const std::vector<std::string>& cells) {
    const std::string key = PlainText::Printable(cells.front());
    // Three languages need four cells, the key and three texts. Cells beyond that are not read.
    if (cells.size() < languages.size() + 1) {
        return Stop(name, line,
                    "row \"" + key + "\" has " + std::to_string(cells.size() - 1) + " texts for " +
                        std::to_string(languages.size()) + " languages");
    }
    // All languages are checked before anything is stored, so a refused row leaves no texts
    // behind. The tables are shared by the sheets, so a key repeated in another sheet for the same
    // language is caught too.
    for (const std::string& lang : languages) {
        if (tables[lang].contains(cells.front())) {
            return Stop(name, line, "key \"" + key + "\" appears twice for " + lang);
        }
    }
    for (size_t j = 0; j < languages.size(); ++j) {
        std::string shown = LocalizationSheet::Unescape(cells[j + 1]);
        // The limit applies to the unescaped text, in bytes rather than characters.
        if (shown.size() > kLongestText) {
            Log::Warning(Where(name, line) + "the " + languages[j] + " text of \"" + key + "\" is cut to " +
                         std::to_string(kLongestText) + " bytes");
            shown = Shortened(shown);
        }
        tables[languages[j]][cells.front()] = std::move(shown);
    }
    return true;
}

// Attached labels and listeners stay registered. With `read` cleared, the next lookup reads the
// sheets again, from a default Assets.
void LocalizationReader::Reset() {
    assets = Assets();
    read = false;
    reported.clear();
    tables.clear();
    language = kDefaultLanguage;
}

void LocalizationReader::SetLanguage(const std::string& name) {
    language = name;
    // Forgetting past reports lets a text missing in the new language be logged again.
    reported.clear();
    // Both loops run over copies, since a refresh may attach or detach entries and so invalidate
    // the iteration.
    for (Text* label : std::vector<Text*>(labels)) {
        Refresh(*label);
    }
    for (const auto& [id, refresh] : std::map<int, std::function<void()>>(listeners)) {
        refresh();
    }
}

// An unknown language and a missing key both give nullopt, which Translate replaces with its
// fallback.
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

// Each message is logged once until the language changes or the reader is reset, so a text looked
// up every frame doesn't flood the log.
void LocalizationReader::Report(const std::string& error) {
    if (reported.insert(error).second) {
        Log::Error(error);
    }
}

// Ids count upwards and are not reused after a removal, so an old id can't remove a newer
// listener. The map's order makes SetLanguage call listeners in the order they were added.
int LocalizationReader::AddListener(std::function<void()> refresh) {
    listeners[nextListener] = std::move(refresh);
    return nextListener++;
}

void LocalizationReader::RemoveListener(int id) {
    listeners.erase(id);
}

// Refreshed at once, so a label that arrives after SetLanguage shows the current language. Only
// its address is kept, so it must be detached before it is destroyed.
void LocalizationReader::Attach(Text& label) {
    labels.push_back(&label);
    Refresh(label);
}

void LocalizationReader::Detach(Text& label) {
    std::erase(labels, &label);
}

// Without a translation the label keeps the text it already has.
void LocalizationReader::Refresh(Text& label) {
    if (auto text = Lookup(label.localizationKey)) {
        label.text = std::move(*text);
    }
}
