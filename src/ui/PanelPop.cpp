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
    folded = BandFolded() ? 1 : 0;
    Apply(fromScale);
}

void PanelPop::Tick() {
    const float target = BandFolded() ? 1.0f : 0.0f;
    if (!Popping() && folded == target) {
        return;
    }
    const float dt = Time::unscaledDeltaTime;
    if (Popping()) {
        elapsed += dt;
        folded = target;  // still growing in: the panel takes its shape at once
    } else {
        const float step = duration > 0 ? dt / duration : 1;
        folded = folded < target ? std::min(folded + step, target) : std::max(folded - step, target);
    }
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
    const GameObject* band = foldingBand.Get();
    const std::function<void(GameObject&, bool)> visit = [&](GameObject& o, bool inBand) {
        if (o.GetComponent<Star>()) {
            return;
        }
        inBand = inBand || &o == band;
        for (const auto& component : o.Components()) {
            if (auto* widget = dynamic_cast<Widget*>(component.get())) {
                const auto* label = dynamic_cast<Text*>(widget);
                rest.push_back({widget, widget->rect, label ? label->fontSize : 0, inBand});
            }
        }
        for (const ObjectRef& child : o.transform.children) {
            if (GameObject* c = child.Get()) {
                visit(*c, inBand);
            }
        }
    };
    visit(Object(), false);
    if (const Widget* face = band ? band->GetComponent<Widget>() : nullptr) {
        bandCentre = face->rect.offset.y;
    }
}

bool PanelPop::BandFolded() const {
    const GameObject* band = foldingBand.Get();
    return band && !band->IsActiveSelf();
}

UiRect PanelPop::Folded(const Rest& r) const {
    UiRect rect = r.rect;
    if (r.inBand || folded == 0) {
        return rect;
    }
    const float closing = bandHeight * folded;
    const float top = rect.offset.y + rect.size.y / 2;
    const float bottom = rect.offset.y - rect.size.y / 2;
    if (top >= bandCentre + bandHeight / 2 && bottom <= bandCentre - bandHeight / 2) {
        rect.size.y -= closing;  // spans the band
    } else if (rect.offset.y > bandCentre) {
        rect.offset.y -= closing / 2;
    } else {
        rect.offset.y += closing / 2;
    }
    return rect;
}

void PanelPop::Apply(float s) {
    for (const Rest& r : rest) {
        Widget* widget = r.widget.Get();
        if (!widget) {
            continue;
        }
        const UiRect rect = Folded(r);
        widget->rect.offset = rect.offset * s;
        widget->rect.size = rect.size * s;
        if (auto* label = dynamic_cast<Text*>(widget)) {
            label->fontSize = r.fontSize * s;
        }
    }
}
