#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/UiBox.h"
#include "platform/Widget.h"

#include <vector>

// A panel's short scale-in: each time it is shown its box (a UiBox on this object, which everything on
// the panel is laid out in) grows from a little under full size about its centre, as one picture drawn
// once at full size. It runs on unscaled
// time, as a pausing panel stops the game's clock.
//
// A panel may hold a band that is not always offered (a button): while the band's object is hidden, what
// lies above it and below it closes up over it and what spans it (the plate) shrinks to match. The panel
// is laid out closed or open as it pops in, and opens or closes smoothly when the band changes later.
// Only the box's own children move; what they hold is laid out in them and follows.
class PanelPop : public Component {
public:
    float duration = 0.18f;   // scene
    float fromScale = 0.85f;  // scene
    ObjectRef foldingBand;    // scene: none for a panel without one
    float bandHeight = 0;     // scene: the space the band takes, reference pixels

    void OnActivate() override;
    void Tick() override;

    float CurrentScale() const;

private:
    struct Rest {
        Ref<Widget> widget;
        UiRect rect;
    };
    void CaptureOnce();
    bool BandFolded() const;
    bool Popping() const { return elapsed < duration; }
    UiRect Folded(const UiRect& at) const;
    void Apply(float s);

    Ref<UiBox> box;
    std::vector<Rest> rest;  // the widgets of the box's children outside the band, as laid out
    bool captured = false;
    float elapsed = 0;
    float folded = 0;  // 0 open, 1 closed over the band
    float bandCentre = 0;
};
