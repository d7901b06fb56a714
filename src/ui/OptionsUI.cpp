#include "ui/OptionsUI.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "presentation/Camera.h"

namespace {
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

void OptionsUI::OnBegin() {
    ShowSway();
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
    Object().SetActive(open);
    Show(covered, !open);
}

void OptionsUI::SwayChanged() const {
    if (const Toggle* toggle = swayToggle.Get()) {
        GetEngine().prefs.SetInt(Camera::kSwayKey, toggle->IsOn() ? 1 : 0);
    }
}
