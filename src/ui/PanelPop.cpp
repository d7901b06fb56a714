#include "ui/PanelPop.h"

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "ui/Star.h"

#include <algorithm>
#include <functional>

void PanelPop::OnActivate() {
    CaptureOnce();
    elapsed = 0;
    Apply(fromScale);
}

void PanelPop::Tick() {
    if (elapsed >= duration) {
        return;
    }
    elapsed += Time::unscaledDeltaTime;
    Apply(CurrentScale());
}

float PanelPop::CurrentScale() const {
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    const float ease = 1 - (1 - t) * (1 - t) * (1 - t);
    return fromScale + (1 - fromScale) * ease;
}

// Stars size themselves; everything else on the panel is kept at its laid-out size.
void PanelPop::CaptureOnce() {
    if (captured) {
        return;
    }
    captured = true;
    const std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (o.GetComponent<Star>()) {
            return;
        }
        for (const auto& component : o.Components()) {
            if (auto* widget = dynamic_cast<Widget*>(component.get())) {
                const auto* label = dynamic_cast<Text*>(widget);
                rest.push_back({widget, widget->rect, label ? label->fontSize : 0});
            }
        }
        for (const ObjectRef& child : o.transform.children) {
            if (GameObject* c = child.Get()) {
                visit(*c);
            }
        }
    };
    visit(Object());
}

void PanelPop::Apply(float s) {
    for (const Rest& r : rest) {
        Widget* widget = r.widget.Get();
        if (!widget) {
            continue;
        }
        widget->rect.offset = r.rect.offset * s;
        widget->rect.size = r.rect.size * s;
        if (auto* label = dynamic_cast<Text*>(widget)) {
            label->fontSize = r.fontSize * s;
        }
    }
}
