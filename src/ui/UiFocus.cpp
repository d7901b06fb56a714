#include "ui/UiFocus.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UiLayout.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace {
// A widget's centre in the reference canvas, y up.
Vec2 Centre(const UiRect& r) {
    return {r.anchor.x * UiLayout::kReferenceWidth + r.offset.x + (0.5f - r.pivot.x) * r.size.x,
            r.anchor.y * UiLayout::kReferenceHeight + r.offset.y + (0.5f - r.pivot.y) * r.size.y};
}
}  // namespace

bool UiFocus::Usable(const Button* button) {
    return button && button->interactable && button->Object().IsActive();
}

void UiFocus::Press(Button* button) {
    if (Usable(button)) {
        button->Click();
    }
}

const UiFocus::Panel* UiFocus::OpenPanel() const {
    for (const Panel& panel : panels) {
        if (const GameObject* root = panel.root.Get(); root && root->IsActive()) {
            return &panel;
        }
    }
    return nullptr;
}

std::vector<Button*> UiFocus::Candidates(GameObject& root) {
    std::vector<Button*> found;
    const std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (Button* button = o.GetComponent<Button>(); Usable(button)) {
            found.push_back(button);
        }
        for (const ObjectRef& child : o.transform.children) {
            if (GameObject* c = child.Get()) {
                visit(*c);
            }
        }
    };
    visit(root);
    std::stable_sort(found.begin(), found.end(), [](const Button* a, const Button* b) {
        const Vec2 ca = Centre(a->rect);
        const Vec2 cb = Centre(b->rect);
        return std::make_tuple(-ca.y, ca.x) < std::make_tuple(-cb.y, cb.x);
    });
    return found;
}

// The focus is settled before the keys act and again after, so a panel that a key opened or closed
// shows its focus in the same frame.
void UiFocus::Tick() {
    Settle();
    HandleKeys(GetEngine().input);
    Settle();
}

void UiFocus::Settle() {
    const Panel* open = OpenPanel();
    if (!open) {
        SetFocus(nullptr);
        return;
    }
    const std::vector<Button*> buttons = Candidates(*open->root.Get());
    if (std::find(buttons.begin(), buttons.end(), focused.Get()) == buttons.end()) {
        Button* first = open->first.Get();
        SetFocus(Usable(first) ? first : buttons.empty() ? nullptr : buttons.front());
    }
}

void UiFocus::HandleKeys(const Input& input) {
    const Panel* open = OpenPanel();
    if (input.GetKeyDown("escape")) {
        Press(open ? open->back.Get() : pauseButton.Get());
        return;
    }
    if (input.GetKeyDown("pause")) {
        Press(open ? open->pauseKey.Get() : pauseButton.Get());
        return;
    }
    if (!open) {
        return;
    }
    if (input.GetKeyDown("enter")) {
        Press(focused.Get());
        return;
    }
    Navigate(input, Candidates(*open->root.Get()));
}

void UiFocus::Navigate(const Input& input, const std::vector<Button*>& buttons) {
    int step = 0;
    for (const char* key : {"tab", "down", "right"}) {
        step += input.GetKeyDown(key) ? 1 : 0;
    }
    for (const char* key : {"up", "left"}) {
        step -= input.GetKeyDown(key) ? 1 : 0;
    }
    if (step == 0 || buttons.empty()) {
        return;
    }
    const auto at = std::find(buttons.begin(), buttons.end(), focused.Get()) - buttons.begin();
    const auto n = static_cast<long>(buttons.size());
    SetFocus(buttons[static_cast<size_t>(((at + step) % n + n) % n)]);
}

void UiFocus::SetFocus(Button* button) {
    if (Button* previous = focused.Get()) {
        previous->focused = false;
    }
    focused = button;
    if (button) {
        button->focused = true;
    }
}
