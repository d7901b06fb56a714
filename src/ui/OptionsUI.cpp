#include "ui/OptionsUI.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "presentation/Camera.h"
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

void OptionsUI::BindSway(Toggle& toggle) {
    swayToggle = &toggle;
    toggle.onValueChanged.push_back([self = Ref<OptionsUI>(this)](bool) {
        if (self) {
            self->SwayChanged();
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
    ShowSway();
    ShowLanguage();
}

void OptionsUI::ShowSway() const {
    if (Toggle* toggle = swayToggle.Get()) {
        toggle->SetIsOnWithoutNotify(GetEngine().prefs.GetInt(Camera::kSwayKey, 1) != 0);
    }
}

void OptionsUI::Tick() {
    if (!GetEngine().input.GetKeyDown("escape")) {
        return;
    }
    const GameObject* help = HelpContainer.Get();
    if (help && help->IsActiveSelf()) {
        CloseHelp();
    } else {
        SetOpen(false);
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
    CloseHelp();
    ShowSway();
    ShowLanguage();
    Object().SetActive(open);
    Show(covered, !open);
}

void OptionsUI::SwayChanged() const {
    if (const Toggle* toggle = swayToggle.Get()) {
        GetEngine().prefs.SetInt(Camera::kSwayKey, toggle->IsOn() ? 1 : 0);
    }
}
