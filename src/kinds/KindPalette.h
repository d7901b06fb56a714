#pragma once

#include "platform/Color.h"

// The colour-blind-safe set (Okabe-Ito) that tells the kinds apart on every theme.
struct KindPalette {
    static constexpr Color kOrange{0.902f, 0.624f, 0.000f};
    static constexpr Color kSkyBlue{0.337f, 0.706f, 0.914f};
    static constexpr Color kBluishGreen{0.000f, 0.620f, 0.451f};
    static constexpr Color kYellow{0.941f, 0.894f, 0.259f};
    static constexpr Color kBlue{0.000f, 0.447f, 0.698f};
    static constexpr Color kVermillion{0.835f, 0.369f, 0.000f};
    static constexpr Color kReddishPurple{0.800f, 0.475f, 0.655f};
};
