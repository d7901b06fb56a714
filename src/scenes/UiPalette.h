#pragma once

#include "platform/Color.h"

// The colours several screens share, so a plate, a caption or a gold star reads the same everywhere.
struct UiPalette {
    static constexpr Color kText{0.98f, 0.98f, 0.96f, 1};
    static constexpr Color kStarSlot{1, 1, 1, 0.16f};  // a star not won, on a tile
    static constexpr Color kCaption{0.72f, 0.80f, 0.92f, 1};
    static constexpr Color kBody{0.80f, 0.86f, 0.95f, 1};
    static constexpr Color kGold{0.98f, 0.80f, 0.24f, 1};    // stars, coins, the focus frame
    static constexpr Color kBlue{0.0f, 0.45f, 0.70f, 1};     // icon button faces, the second choice
    static constexpr Color kOrange{0.90f, 0.62f, 0.0f, 1};   // rewards and ads
    static constexpr Color kTile{0.16f, 0.24f, 0.38f, 1};    // a level's or a score's plate
    static constexpr Color kPlate{0.06f, 0.09f, 0.17f, 0.94f};   // a panel's or a screen's plate
    static constexpr Color kSolidPlate{0.06f, 0.09f, 0.17f, 0.985f};  // text over a busy screen stays clear
    static constexpr Color kHudPlate{0.06f, 0.09f, 0.17f, 0.62f};     // the board shows through
    static constexpr Color kNotice{0.0f, 0.30f, 0.50f, 1};           // a reminder's strip
    static constexpr Color kDim{0.01f, 0.02f, 0.06f, 0.6f};  // the backdrop behind a panel
    static constexpr Color kShadow{0, 0, 0, 0.45f};
    static constexpr Color kRim{1, 1, 1, 0.14f};
    static constexpr Color kTrack{0, 0, 0, 0.4f};  // the empty part of a bar
    static constexpr Color kClear{0, 0, 0, 0};
};
