#pragma once

#include <cstddef>

// How finely a round model is built for the size it is drawn at: the fewest segments around each circle
// that keep every facet within half a pixel of the true outline, so a far ball costs few triangles and a
// near one shows no corners. Models are built at steps of their size on screen, in pixels per model unit.
class ModelDetail {
public:
    static constexpr size_t kSteps = 25;
    static constexpr float kTolerancePx = 0.5f;

    // The size a step is built for: 4 pixels per unit, rising by a fourth root of 2 a step, to 256 (a
    // ball 256 pixels across, past any the game's cameras show; finer builds would only slow the start).
    static float StepPx(size_t step);
    // The smallest step built for at least `unitPx`; the last one for anything larger.
    static size_t StepFor(float unitPx);
    // Segments around a circle `radiusPx` pixels in radius; at least 3.
    static int Segments(float radiusPx);
};
