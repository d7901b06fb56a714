/*
 * Fills the shared reader and then sets its language, in that order because SetLanguage refreshes
 * attached labels from the tables. In later scenes ReadAll returns at once and only the language
 * is decided again.
 */
#include "services/Localization.h"

#include "platform/Engine.h"
#include "services/LanguageChoice.h"
#include "services/LocalizationReader.h"

void Localization::OnCreate() {
    Engine& engine = GetEngine();
    LocalizationReader& reader = LocalizationReader::Shared();
    reader.ReadAll(engine.assets, LocalizationReader::kFolder);
    const AppServices* app = engine.GetApp();
    reader.SetLanguage(LanguageChoice::Decide(LanguageChoice::CommandLine(), engine.prefs,
                                              app ? app->SystemLanguage() : ""));
}
