#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

class Button;

// The options screen: its buttons, or its help page in their place; the camera switches and the language
// buttons. Its keys are two panels of the screen's focus, the help page above the buttons.
class OptionsUI : public Component {
public:
    ObjectRef ButtonsContainer;      // scene
    ObjectRef HelpContainer;         // scene
    std::vector<ObjectRef> covered;  // scene: what the open screen hides, so nothing under it takes a press

    // The switch shows and sets the preference `key`, `fallback` while the player has not set it.
    void BindPreference(Toggle& toggle, const char* key, int fallback);
    // Pressing the button shows `language` at once and keeps it as the player's pick; its caption is
    // highlighted while the language is shown.
    void BindLanguage(Button& button, Text& caption, const std::string& language);
    void ChooseLanguage(const std::string& language);
    void OnBegin() override;
    void ShowHelp() const;
    void CloseHelp() const;
    // Opens or closes the screen as a whole, on its buttons page.
    void SetOpen(bool open) const;

private:
    void ShowPreferences() const;
    void ShowLanguage() const;

    struct PreferenceToggle {
        const char* key;
        int fallback;
        Ref<Toggle> toggle;  // scene
    };
    std::vector<PreferenceToggle> preferenceToggles;
    struct LanguageCaption {
        std::string language;
        Ref<Text> caption;  // scene
    };
    std::vector<LanguageCaption> languageCaptions;
};
