/*
 * Ties toggles to stored preferences and buttons to languages, and switches the screen between its
 * buttons and its help. The Bind methods record each control and add its callback; OnBegin and
 * SetOpen then refresh the controls from the preferences and the current language, so values
 * changed elsewhere show up.
 */
#include "ui/OptionsUI.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "presentation/UiSounds.h"
#include "services/LanguageChoice.h"
#include "services/LocalizationReader.h"

namespace {
constexpr Color kCurrentLanguage{0.98f, 0.80f, 0.24f, 1};
constexpr Color kOtherLanguage{0.98f, 0.98f, 0.96f, 1};

void Show(const ObjectRef& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}
}  // namespace

void OptionsUI::BindPreference(Toggle& toggle, const char* key, int fallback) {
    // The pointer is kept here and in the callback, not the text, so `key` must outlive both, as a
    // string literal does.
    preferenceToggles.push_back({key, fallback, &toggle});
    // The callback holds a Ref and tests it, because the toggle may fire after this screen is
    // gone.
    toggle.onValueChanged.push_back([self = Ref<OptionsUI>(this), key](bool on) {
        if (self) {
            self->GetEngine().prefs.SetInt(key, on ? 1 : 0);
        }
    });
}

void OptionsUI::BindLanguage(Button& button, Text& caption, const std::string& language) {
    languageCaptions.push_back({language, &caption});
    button.onClick.push_back([self = Ref<OptionsUI>(this), language] {
        if (self) {
            self->ChooseLanguage(language);
        }
    });
}

void OptionsUI::ChooseLanguage(const std::string& language) {
    LanguageChoice::Pick(GetEngine().prefs, language);
    // Must precede ShowLanguage, which reads the reader's current language to pick the highlighted
    // caption.
    LocalizationReader::Shared().SetLanguage(language);
    ShowLanguage();
}

void OptionsUI::ShowLanguage() const {
    const std::string& current = LocalizationReader::Shared().Language();
    for (const LanguageCaption& entry : languageCaptions) {
        if (Text* caption = entry.caption.Get()) {
            caption->color = entry.language == current ? kCurrentLanguage : kOtherLanguage;
        }
    }
}

void OptionsUI::OnBegin() {
    ShowPreferences();
    ShowLanguage();
}

void OptionsUI::ShowPreferences() const {
    for (const PreferenceToggle& entry : preferenceToggles) {
        if (Toggle* toggle = entry.toggle.Get()) {
            // Setting it silently keeps a refresh from running the callback, which would store the
            // fallback as if the player had picked it.
            toggle->SetIsOnWithoutNotify(GetEngine().prefs.GetInt(entry.key, entry.fallback) != 0);
        }
    }
}

void OptionsUI::ShowHelp() const {
    Show(ButtonsContainer, false);
    Show(HelpContainer, true);
}

void OptionsUI::CloseHelp() const {
    Show(ButtonsContainer, true);
    Show(HelpContainer, false);
}

void OptionsUI::SetOpen(bool open) const {
    // Returns to the buttons page both ways, so a help page left open does not reappear next time.
    CloseHelp();
    ShowPreferences();
    ShowLanguage();
    Object().SetActive(open);
    for (const ObjectRef& hidden : covered) {
        Show(hidden, !open);
    }
    if (open) {
        UiSounds::PanelOpened();
    }
}
