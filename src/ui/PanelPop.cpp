/*
 * Plays the pop and the folding through one pair of values, the elapsed time and the fold
 * fraction. Activation captures the laid-out rects, restarts the pop and applies its first pose;
 * each tick then advances one of the two and hands both to Apply. Apply works from the captured
 * rects, not the current ones, so repeated folding adds up no error.
 */
#include "ui/PanelPop.h"

#include <algorithm>

#include "platform/AppServices.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UiLayout.h"
#include "presentation/UiSounds.h"

void PanelPop::OnActivate() {
    UiSounds::PanelOpened();
    CaptureOnce();
    const AppServices* app = GetEngine().GetApp();
    elapsed = app && app->ReducedMotion() ? duration : 0;  // shown at full size at once
    folded = BandFolded() ? 1 : 0;
    Apply(CurrentScale());
}

void PanelPop::Tick() {
    const float target = BandFolded() ? 1.0f : 0.0f;
    // The exact comparison is enough, as the step below is cut off at the target itself.
    if (!Popping() && folded == target) {
        return;
    }
    const float dt = Time::unscaledDeltaTime;
    if (Popping()) {
        elapsed += dt;
        folded = target;  // still growing in: the panel takes its shape at once
    } else {
        // A full fold takes `duration` too: at 0.18 s, a frame of 0.018 s moves it by 0.1.
        const float step = duration > 0 ? dt / duration : 1;
        folded = folded < target ? std::min(folded + step, target) : std::max(folded - step, target);
    }
    Apply(CurrentScale());
}

float PanelPop::CurrentScale() const {
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    // Cubic ease-out: halfway through, the ease is 0.875, so a start of 0.85 has already reached
    // about 0.98.
    const float ease = 1 - (1 - t) * (1 - t) * (1 - t);
    return fromScale + (1 - fromScale) * ease;
}

void PanelPop::CaptureOnce() {
    if (captured) {
        return;
    }
    // Once only, since on a later activation the widgets may stand folded and would be captured
    // that way.
    captured = true;
    box = Object().GetComponent<UiBox>();
    const GameObject* band = foldingBand.Get();
    if (!band) {
        return;
    }
    if (const Widget* face = band->GetComponent<Widget>()) {
        bandCentre = face->rect.offset.y;
    }
    for (const ObjectRef& child : Object().transform.children) {
        const GameObject* c = child.Get();
        if (!c || c == band) {
            continue;
        }
        for (const auto& component : c->Components()) {
            if (auto* widget = dynamic_cast<Widget*>(component.get())) {
                rest.push_back({widget, widget->rect});
            }
        }
    }
}

bool PanelPop::BandFolded() const {
    const GameObject* band = foldingBand.Get();
    return band && !band->IsActiveSelf();
}

UiRect PanelPop::Folded(const UiRect& at) const {
    return folded == 0 ? at : UiLayout::MovedClear(at, bandCentre, bandHeight, -bandHeight * folded);
}

void PanelPop::Apply(float s) {
    if (UiBox* b = box.Get()) {
        b->pictureScale = s;
    }
    for (const Rest& r : rest) {
        if (Widget* widget = r.widget.Get()) {
            widget->rect = Folded(r.rect);
        }
    }
}
