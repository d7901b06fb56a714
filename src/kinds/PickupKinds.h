#pragma once

#include "kinds/KindPalette.h"
#include "kinds/KindTable.h"

enum class PickupKind { Speed, Slow, Time, Life, Score, Random };

// Every pickup kind, described once: the spawner's templates, the renderer's models and the help page
// read it, so the help page's icon is the shape and colour of the pickup on the board.
struct PickupKinds {
    static constexpr Color kMint{0.30f, 0.85f, 0.65f};
    static constexpr Color kHeart{0.94f, 0.34f, 0.40f};
    static constexpr Color kGold{1.00f, 0.75f, 0.15f};

    static constexpr KindTable<PickupKind, 6> kTable{{{
        {"AcceletateBonus", Kind::kNoFileCode, "pickupSpeed", KindPalette::kYellow, "arrow", 32, "HelpSpeed",
         "Speed", "faster cutter for a while"},
        {"SlowBonus", Kind::kNoFileCode, "pickupSlow", kMint, "hourglass", 32, "HelpSlow", "Slow",
         "slower enemies for a while"},
        {"TimeBonus", Kind::kNoFileCode, "pickupTime", KindPalette::kSkyBlue, "clock", 32, "HelpTime", "Time",
         "more time on the clock"},
        {"LifeBonus", Kind::kNoFileCode, "pickupLife", kHeart, "heart", 32, "HelpLife", "Life",
         "one more life"},
        {"Score", Kind::kNoFileCode, "pickupScore", kGold, "star", 32, "HelpScore", "Score", "bonus points"},
        {"RandomBonus", Kind::kNoFileCode, "pickupRandom", KindPalette::kReddishPurple, "die", 30,
         "HelpSurprise", "Surprise", "any bonus, or a twist"},
    }}};

    static constexpr const Kind& Of(PickupKind kind) { return kTable[kind]; }
};
