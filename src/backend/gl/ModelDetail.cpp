#include "backend/gl/ModelDetail.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float ModelDetail::StepPx(size_t step) {
    return 4 * std::exp2(static_cast<float>(step) / 4);
}

size_t ModelDetail::StepFor(float unitPx) {
    for (size_t step = 0; step + 1 < kSteps; ++step) {
        if (unitPx <= StepPx(step)) {
            return step;
        }
    }
    return kSteps - 1;
}

// A chord across 2π/n of a circle of radius r falls r (1 - cos(π/n)) short of it at its middle.
int ModelDetail::Segments(float radiusPx) {
    if (radiusPx <= kTolerancePx) {
        return 3;
    }
    const double half = std::acos(1 - static_cast<double>(kTolerancePx / radiusPx));
    return std::max(3, static_cast<int>(std::ceil(std::numbers::pi / half)));
}
