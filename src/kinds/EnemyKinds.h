#pragma once

#include "kinds/KindPalette.h"
#include "kinds/KindTable.h"

enum class EnemyKind { Ball, Heavy, Super, Bomb, Harvester };

// Every enemy kind, described once: the board's templates, the level loader, the renderer's models, the
// level thumbnails and the help page all read it, so an enemy looks the same on every theme and the help
// page shows what the board shows.
struct EnemyKinds {
    using P = KindPalette;
    static constexpr KindTable<EnemyKind, 5> kTable{{{
        {"Balls", 2, "ball", P::kOrange, "circle", 32, "HelpBall", "Ball", "bounces over open floor"},
        {"BallsHeavy", 3, "heavyBall", P::kBlue, "spikyBall", 40, "HelpHeavyBall", "Heavy ball",
         "big; breaks ground it hits"},
        {"SuperBall", 5, "superBall", P::kYellow, "ringedBall", 30, "HelpSuperBall", "Super ball",
         "glows; breaks ground too"},
        {"BallsBomba", Kind::kNoFileCode, "bomb", P::kVermillion, "bomb", 34, "HelpBomb", "Bomb",
         "falls from the sky"},
        {"Harvester", 4, "harvester", P::kBluishGreen, "harvester", 36, "HelpHarvester", "Harvester",
         "clears ground ahead of it"},
    }}};

    static constexpr const Kind& Of(EnemyKind kind) { return kTable[kind]; }
};
