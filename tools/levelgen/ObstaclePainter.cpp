/*
 * Draws obstacles on a level canvas, one theme per call, with the budget as the number of cells to
 * aim for and the variant choosing the arrangement. Each call clears a scratch layer, draws into
 * it, mirrors it where the arrangement is symmetric, and lays it over the canvas, so several
 * themes can be stacked. Shapes that get mirrored are sized from a fraction of the budget, because
 * the copies add the rest. The budget is a target and not a limit: rounding, clamping and random
 * nudges move the real count. Positions are computed as real numbers and become cells only in the
 * shared shape helpers or just before them.
 */
#include "ObstaclePainter.h"

#include "RoomTree.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The open field inside the strip, as continuous edges.
constexpr int FieldLeft = LevelCanvas::StripWidth;
// The right and top edges lie one past the last open cell, so the last column is FieldRight - 1
// and the last row FieldTop - 1, while FieldRight - FieldLeft is the exact number of columns.
constexpr int FieldRight = LevelCanvas::Width - LevelCanvas::StripWidth;
constexpr int FieldBottom = LevelCanvas::StripWidth;
constexpr int FieldTop = LevelCanvas::Height - LevelCanvas::StripWidth;
// Kept as doubles so that divisions such as budget / (walls * (FieldWidth - gap)) are not cut to
// whole numbers before Round sees them.
constexpr double FieldWidth = FieldRight - FieldLeft;
constexpr double FieldHeight = FieldTop - FieldBottom;
constexpr double MidX = LevelCanvas::Width / 2.0;
constexpr double MidY = LevelCanvas::Height / 2.0;
// Walls and shapes stay off the rows the cutter crosses right after entering.
constexpr int LowestWallRow = 11;
constexpr double Pi = 3.14159265358979323846;

// std::lround takes halves away from zero, so a wall thickness of 2.5 becomes 3.
int Round(double value) { return static_cast<int>(std::lround(value)); }

// Wider walls get wider openings, so the way in stays easy to find.
int RingOpening(int thickness) { return thickness == 1 ? 4 : 6; }

// The wall cells of a ring: 2t(w + h) less the doubly counted corners and the opening.
int RingCells(int width, int height, int thickness) {
    // A 10 by 8 ring of thickness 1 has 2 * 18 = 36 cells, less 4 for corners counted twice and 4
    // for the opening, which leaves 28.
    return 2 * thickness * (width + height) - 4 * thickness * thickness - RingOpening(thickness) * thickness;
}

// The arm length that gives a plus of `thickness` about `area` cells.
int PlusArm(double area, int thickness) { return Round((area - thickness * thickness) / (4.0 * thickness)); }

// Rows (continuous) of `count` walls spread evenly over the field, none below LowestWallRow.
int WallRow(int index, int count, int thickness) {
    // Dividing by count + 1 leaves equal room at both ends: three walls are centred at a quarter,
    // half and three quarters of the height. Half the thickness comes off because the result is
    // the wall's lowest row.
    const double centre = FieldBottom + FieldHeight * (index + 1) / (count + 1);
    return std::max(LowestWallRow, Round(centre - thickness / 2.0));
}

} // namespace

// Fills the two left corners and mirrors them to the right. It prepares and overlays the layer
// itself, as Paint does, and a size of zero adds nothing.
void ObstaclePainter::CornerNotches(int topSize, int bottomSize, bool triangular) {
    layer = LevelCanvas();
    // The triangle keeps the cells nearest the corner: size 3 fills 3 + 2 + 1 = 6 cells, where the
    // square fills 9. A rowStep of -1 makes a notch grow downwards.
    const auto notch = [&](int size, int firstRow, int rowStep) {
        for (int dx = 0; dx < size; ++dx) {
            for (int dy = 0; dy < size; ++dy) {
                if (!triangular || dx + dy < size) {
                    layer.Set(FieldLeft + dx, firstRow + rowStep * dy, CellCode::Filled);
                }
            }
        }
    };
    notch(bottomSize, FieldBottom, 1);
    notch(topSize, FieldTop - 1, -1);
    layer.MirrorLeftToRight();
    canvas.Overlay(layer);
}

// The fresh layer matters because mirroring works on whole halves. Done on the canvas itself, it
// would also mirror what earlier calls have drawn there.
void ObstaclePainter::Paint(Theme theme, int budget, int variant) {
    layer = LevelCanvas();
    switch (theme) {
    case Theme::Pillars: Pillars(budget, variant); break;
    case Theme::Islands: Islands(budget, variant); break;
    case Theme::Bulges: Bulges(budget, variant); break;
    case Theme::Crosses: Crosses(budget, variant); break;
    case Theme::Rings: Rings(budget, variant); break;
    case Theme::Walls: Walls(budget, variant); break;
    case Theme::Stairs: Stairs(budget, variant); break;
    }
    canvas.Overlay(layer);
}

// --- Pillars: small squares in regular arrangements -------------------------------------------

void ObstaclePainter::Pillars(int budget, int variant) {
    // A budget of 300 gives size 3 and 300 / 9 = 33 pillars. The minimum of six can exceed a tiny
    // budget: 20 cells become six pillars of 4, or 24.
    const int size = budget < 120 ? 2 : (budget < 400 ? 3 : 4);
    const int count = std::max(6, budget / (size * size));
    switch (variant) {
    case 0: PillarGrid(count, size, false); break;
    case 1: PillarGrid(count, size, true); break;
    case 2:
        // The corners must be listed in order around the loop, because PillarsAlong joins each to
        // the next and the last to the first. Here they form a diamond, in the next case a
        // rectangle, and both stay further from the bottom edge than from the others.
        PillarLoops(
            count, size,
            {{MidX, FieldBottom + 11}, {FieldRight - 7, MidY}, {MidX, FieldTop - 7}, {FieldLeft + 7, MidY}});
        break;
    case 3:
        PillarLoops(count, size,
                    {{FieldLeft + 7, FieldBottom + 9},
                     {FieldRight - 7, FieldBottom + 9},
                     {FieldRight - 7, FieldTop - 7},
                     {FieldLeft + 7, FieldTop - 7}});
        break;
    default: PillarScatter(budget, size); break;
    }
}

void ObstaclePainter::PillarGrid(int count, int size, bool staggered) {
    // Picks rows and columns so that the spacing is about equal both ways. In a field one and a
    // half times as wide as high, 24 pillars give sqrt(24 / 1.5) = 4 rows of 6 before the random
    // nudge. At least two columns are needed so that a shifted row still holds a pillar.
    const int rows = std::max(2, Round(std::sqrt(count * FieldHeight / FieldWidth)) + rng.Between(-1, 1));
    const int columns = std::max(2, Round(static_cast<double>(count) / rows) + rng.Between(-1, 1));
    const double dx = FieldWidth / columns;
    const double dy = FieldHeight / rows;
    for (int row = 0; row < rows; ++row) {
        // Shifted rows sit between the pillars of their neighbours and hold one fewer.
        const bool shifted = staggered && row % 2 == 1;
        const int inRow = shifted ? columns - 1 : columns;
        for (int column = 0; column < inRow; ++column) {
            // With five columns the normal rows sit at 0.5 to 4.5 column widths and the shifted
            // ones at 1 to 4, which is why they need one pillar fewer.
            const double x = FieldLeft + dx * (column + (shifted ? 1.0 : 0.5));
            Block(x, FieldBottom + dy * (row + 0.5), size, size);
        }
    }
    // The grid is symmetric only before rounding; mirroring makes the cells match as well.
    layer.MirrorLeftToRight();
}

void ObstaclePainter::PillarLoops(int count, int size, const std::vector<Spot>& outerLoop) {
    std::vector<Spot> innerLoop;
    for (const Spot& corner : outerLoop) {
        innerLoop.push_back({MidX + (corner.x - MidX) * 0.5, MidY + (corner.y - MidY) * 0.5});
    }
    // Above 16 pillars three fifths go outside: 20 split into 12 and 8. With fewer, the inner loop
    // gets zero and PillarsAlong returns without drawing.
    const int outerCount = count > 16 ? count * 3 / 5 : count;
    PillarsAlong(outerLoop, outerCount, size);
    PillarsAlong(innerLoop, count - outerCount, size);
    layer.MirrorLeftToRight();
}

// Spreads pillars evenly by distance along a closed loop. Neighbouring corners must differ, since
// a position is divided by the length of its side.
void ObstaclePainter::PillarsAlong(const std::vector<Spot>& loop, int count, int size) {
    std::vector<double> sideLengths;
    double perimeter = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Spot& from = loop[i];
        const Spot& to = loop[(i + 1) % loop.size()];
        sideLengths.push_back(
            std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y)));
        perimeter += sideLengths.back();
    }
    // Pillars closer than this would merge into a closed wall.
    const int placed = std::min(count, static_cast<int>(perimeter / (size + 4)));
    // Must come before the division below. A count of zero ends here, and so does a loop too short
    // for one pillar and its gap.
    if (placed <= 0) {
        return;
    }
    const double spacing = perimeter / placed;
    // Starts the row of pillars a random part of one spacing along the first side, so the same
    // loop gives different pictures.
    const double phase = rng.Below(4) / 4.0;
    for (int k = 0; k < placed; ++k) {
        double along = (k + phase) * spacing;
        std::size_t side = 0;
        // Turns a distance along the loop into a side and a remainder. With sides of 10 and 20, a
        // distance of 14 passes the first side and lands 4 into the second, so t is 0.2.
        while (along > sideLengths[side]) {
            along -= sideLengths[side];
            side = (side + 1) % loop.size();
        }
        const Spot& from = loop[side];
        const Spot& to = loop[(side + 1) % loop.size()];
        const double t = along / sideLengths[side];
        Block(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, size, size);
    }
}

void ObstaclePainter::PillarScatter(int budget, int maxSize) {
    // Pillars of mixed sizes go wherever they keep a 3-cell gap to everything drawn so far,
    // so smaller ones still fit between the shapes of an earlier theme.
    constexpr int gap = 3;
    constexpr int tries = 600;
    int covered = 0;
    // Only the left half is drawn, so the covered cells count double. The try limit ends the loop
    // when no room is left, and the budget is then not reached.
    for (int i = 0; i < tries && 2 * covered < budget; ++i) {
        const int size = rng.Between(2, maxSize);
        // The left, bottom and top limits keep the gap square inside the field. The right limit
        // leaves two cells before the middle, so a pillar and its mirror image are at least four
        // apart.
        const CellRect pillar{rng.Between(FieldLeft + gap, static_cast<int>(MidX) - size - 2),
                              rng.Between(FieldBottom + gap, FieldTop - gap - size), size, size};
        // Tests the pillar grown by the gap on all sides, so size 2 needs an open 8 by 8 square.
        // Checking before the fill keeps a pillar from blocking itself.
        if (BlockIsOpen({pillar.x - gap, pillar.y - gap, size + 2 * gap, size + 2 * gap})) {
            layer.FillRect(pillar);
            covered += size * size;
        }
    }
    layer.MirrorLeftToRight();
}

// --- Islands: larger filled shapes standing free in the field -----------------------------------

void ObstaclePainter::Islands(int budget, int variant) {
    switch (variant) {
    case 0: IslandPair(budget); break;
    case 1: Stadium(budget); break;
    case 2: IslandQuartet(budget); break;
    case 3: IslandTrio(budget); break;
    default: IslandBlobs(budget); break;
    }
}

void ObstaclePainter::IslandPair(int budget) {
    const double aspect = 1.0 + rng.Below(9) / 10.0;
    const Spot centre{MidX - 13 - rng.Below(5), MidY + Jitter(3)};
    // Each island gets half the budget, because the mirrored copy brings the other half.
    EllipseOfArea(centre, budget / 2.0, aspect);
    layer.MirrorLeftToRight();
}

void ObstaclePainter::Stadium(int budget) {
    // A stadium is a rectangle with a half disc at each end, so its area is width * height + Pi *
    // height² / 4. For a budget of 300 without the nudge, the height is 10 and the width (300 -
    // 78.5) / 10, rounded to 22.
    const int height = std::clamp(Round(std::sqrt(budget / 3.0)) + rng.Between(-1, 1), 4, 22);
    const int width = std::clamp(Round((budget - Pi * height * height / 4.0) / height), 4, 34);
    const CellRect core{Round(MidX - width / 2.0), Round(MidY + 1 + Jitter(2) - height / 2.0), width, height};
    const double radius = height / 2.0;
    layer.FillRect(core);
    // Each disc is centred on a short side of the core, so one half lies inside it and only the
    // other half adds cells.
    layer.FillEllipse(core.x, core.y + radius, radius, radius);
    layer.FillEllipse(core.x + width, core.y + radius, radius, radius);
    layer.MirrorLeftToRight();
}

void ObstaclePainter::IslandQuartet(int budget) {
    const double aspect = 1.0 + rng.Below(8) / 10.0;
    const Spot centre{MidX - 14 + Jitter(2), MidY - 9 + Jitter(1)};
    // Drawn in the lower left quarter, the source for both mirrors, and sized for a quarter of the
    // budget.
    EllipseOfArea(centre, budget / 4.0, aspect);
    layer.MirrorLeftToRight();
    layer.MirrorBottomToTop();
}

void ObstaclePainter::IslandTrio(int budget) {
    // The middle island takes half the budget and each side island a quarter.
    EllipseOfArea({MidX, MidY + 2}, budget / 2.0, 1.0 + rng.Below(6) / 10.0);
    // The side islands stand taller than wide.
    const Spot side{MidX - 20 + Jitter(1), MidY + Jitter(5)};
    EllipseOfArea(side, budget / 4.0, 0.6 + rng.Below(4) / 10.0);
    layer.MirrorLeftToRight();
}

// Builds one blob from half the budget and mirrors it. A budget of 400 gives discs of radius
// sqrt(200 / (2.2 * Pi)), about 5.4.
void ObstaclePainter::IslandBlobs(int budget) {
    // Three overlapping discs cover a little over twice the area of one.
    const double radius = std::sqrt(budget / 2.0 / (2.2 * Pi));
    Spot centre{MidX - 14 + Jitter(3), MidY + Jitter(6)};
    for (int disc = 0; disc < 3; ++disc) {
        layer.FillEllipse(centre.x, centre.y, radius, radius);
        // Each disc is placed relative to the last, then held three cells off the border and two
        // off the middle, so the mirrored blobs stay apart. std::clamp needs its limits in order,
        // which holds while two radii plus five cells fit into half the field.
        centre.x = std::clamp(centre.x + Jitter(Round(radius)), FieldLeft + radius + 3, MidX - radius - 2);
        centre.y =
            std::clamp(centre.y + Jitter(Round(radius)), FieldBottom + radius + 3, FieldTop - radius - 3);
    }
    layer.MirrorLeftToRight();
}

// --- Bulges: the strip pushing into the field --------------------------------------------------

void ObstaclePainter::Bulges(int budget, int variant) {
    switch (variant) {
    case 0: SideDomes(budget); break;
    case 1: CornerFillets(budget); break;
    case 2: Teeth(budget); break;
    case 3: TopDome(budget); break;
    default: Scallops(budget); break;
    }
}

void ObstaclePainter::SideDomes(int budget) {
    // The ellipses are centred on the field's edge, so only half of each shows. One per side fills
    // 1.4 * Pi * r² together; two per side make four half discs, or 2 * Pi * r². A budget of 400
    // gives a radius of 8, which leaves 4 rows between centres 20 apart before the jitter.
    if (budget <= 360) {
        const double radiusX = std::min(std::sqrt(budget / (1.4 * Pi)), 16.0);
        layer.FillEllipse(FieldLeft, MidY + Jitter(3), radiusX, radiusX * 1.4);
    } else {
        const double radius = std::min(std::sqrt(budget / (2.0 * Pi)), 16.0);
        layer.FillEllipse(FieldLeft, MidY - 10 + Jitter(1), radius, radius);
        layer.FillEllipse(FieldLeft, MidY + 10 + Jitter(1), radius, radius);
    }
    layer.MirrorLeftToRight();
}

void ObstaclePainter::CornerFillets(int budget) {
    const double aspect = 0.8 + rng.Below(5) / 10.0;
    // A quarter of the ellipse shows in each corner, so the four together make one whole ellipse,
    // and its area is the budget. Past the caps the extra budget is not spent.
    const double radiusX = std::min(std::sqrt(budget / (Pi * aspect)), 20.0);
    layer.FillEllipse(FieldLeft, FieldBottom, radiusX, std::min(radiusX * aspect, 17.0));
    layer.MirrorLeftToRight();
    layer.MirrorBottomToTop();
}

void ObstaclePainter::Teeth(int budget) {
    // Four teeth hang from the top; two rise from the bottom between them, clear of the entry.
    constexpr int width = 4;
    constexpr int teeth = 6;
    // The budget divided by 24 cells per row of teeth: 240 gives a depth of 10 before the nudge.
    const int depth = std::clamp(budget / (width * teeth) + rng.Between(-1, 1), 3, 17);
    for (int i = 0; i < 4; ++i) {
        Block(FieldLeft + FieldWidth * (i + 0.5) / 4, FieldTop - depth / 2.0, width, depth);
    }
    // The top teeth stand at odd eighths of the width and these at one and three quarters. Index 1
    // is left out because it would fall on the middle.
    for (const int i : {0, 2}) {
        Block(FieldLeft + FieldWidth * (i + 1) / 4, FieldBottom + depth / 2.0, width, depth);
    }
    layer.MirrorLeftToRight();
}

void ObstaclePainter::TopDome(int budget) {
    // The half ellipse hanging from the top takes three fifths of the budget (0.3 * Pi * r² with
    // r² = 2 * budget / Pi), and the two quarter discs in the bottom corners take the other two
    // fifths.
    const double radiusX = std::min(std::sqrt(2.0 * budget / Pi), 20.0);
    layer.FillEllipse(MidX, FieldTop, radiusX, std::min(radiusX * 0.6, 15.0));
    const double cornerRadius = std::min(std::sqrt(0.8 * budget / Pi), 14.0);
    layer.FillEllipse(FieldLeft, FieldBottom, cornerRadius, cornerRadius);
    layer.MirrorLeftToRight();
}

void ObstaclePainter::Scallops(int budget) {
    // Three half-ellipses per side, 13 rows apart, so at most 5 rows tall to keep a gap between.
    const double radiusY = std::min(std::sqrt(budget / (3 * Pi)), 5.0);
    // Six half ellipses make three whole ones. They are round until the height reaches its cap of
    // 5, at a budget of about 236; after that only the width grows, to about 8.5 for a budget of
    // 400.
    const double radiusX = std::min(budget / (3 * Pi * radiusY), 14.0);
    for (int i = -1; i <= 1; ++i) {
        layer.FillEllipse(FieldLeft, MidY + 13.0 * i, radiusX, radiusY);
    }
    layer.MirrorLeftToRight();
}

// --- Crosses ------------------------------------------------------------------------------------

void ObstaclePainter::Crosses(int budget, int variant) {
    switch (variant) {
    case 0: CentralPlus(budget); break;
    case 1: PlusQuartet(budget); break;
    case 2: PlusWithSatellites(budget); break;
    case 3: Saltire(budget); break;
    default: PlusRow(budget); break;
    }
}

void ObstaclePainter::CentralPlus(int budget) {
    // Even thickness keeps a plus on the centre line symmetric.
    const int thickness = budget < 300 ? 2 : 4;
    // The height is capped first, and the width then takes up what is left. With a budget of 120,
    // thickness 2 and armY 9, armX is (120 - 2 * 20) / 4 = 20. Using armY as the lower limit keeps
    // the plus at least as wide as high.
    const int armY = std::min(PlusArm(budget, thickness), 9 + rng.Below(3));
    const int armX =
        std::clamp(Round((budget - thickness * (2 * armY + thickness)) / (2.0 * thickness)), armY, 24);
    Plus({MidX, MidY + 2}, armX, armY, thickness);
    layer.MirrorLeftToRight();
}

void ObstaclePainter::PlusQuartet(int budget) {
    const double area = budget / 4.0;
    const int thickness = area < 60 ? 2 : 3;
    // Arms of at most 5 matter because the mirrored pluses are centred 18 rows apart: even at
    // thickness 3 that leaves 5 open rows before the jitter.
    const int armY = std::clamp(PlusArm(area, thickness), 2, 5);
    const int armX =
        std::clamp(Round((area - thickness * (2 * armY + thickness)) / (2.0 * thickness)), armY, 8);
    Plus({MidX - 14 + Jitter(1), MidY - 9 + Jitter(1)}, armX, armY, thickness);
    layer.MirrorLeftToRight();
    layer.MirrorBottomToTop();
}

void ObstaclePainter::PlusWithSatellites(int budget) {
    const int thickness = budget < 300 ? 2 : 4;
    // The centre takes six tenths of the budget and the four satellites one tenth each.
    const double centreArea = budget * 0.6;
    const int armY = std::min(PlusArm(centreArea, thickness), 8);
    const int armX =
        std::clamp(Round((centreArea - thickness * (2 * armY + thickness)) / (2.0 * thickness)), armY, 14);
    // Sits exactly on both middle lines, unlike CentralPlus, because the layer is mirrored both
    // ways and a shifted plus would not come out whole.
    Plus({MidX, MidY}, armX, armY, thickness);
    const int satelliteArm = std::clamp(PlusArm(budget * 0.1, 2), 2, 4);
    Plus({MidX - 21 + Jitter(1), MidY - 12 + Jitter(1)}, satelliteArm, satelliteArm, 2);
    layer.MirrorLeftToRight();
    layer.MirrorBottomToTop();
}

void ObstaclePainter::Saltire(int budget) {
    // Diagonal arms of square stamps, sloped to the board's proportions, around a hub that
    // fills the sharp corners where the arms meet.
    constexpr int hub = 8;
    constexpr double slope = 1.3;
    const int thickness = budget < 300 ? 2 : 3;
    // Estimates the new cells each stamp adds when it moves 1.3 columns and one row: 1.3 * 2 + 2 -
    // 1 = 3.6 at thickness 2. A budget of 200 then gives (200 - 64) / 14.4, or 9 steps before the
    // nudge.
    const double cellsPerStep = slope * thickness + thickness - 1;
    const int reach =
        std::clamp(Round((budget - hub * hub) / (4 * cellsPerStep)) + rng.Between(-1, 1), 6, 15);
    Block(MidX, MidY, hub, hub);
    // Only the arm towards the lower left is stamped; the two mirrors make the other three.
    for (int i = 1; i <= reach; ++i) {
        Block(MidX - slope * i, MidY - i, thickness, thickness);
    }
    layer.MirrorLeftToRight();
    layer.MirrorBottomToTop();
}

void ObstaclePainter::PlusRow(int budget) {
    const int centreThickness = budget < 180 ? 2 : 4;
    const int sideThickness = budget < 180 ? 2 : 3;
    const int centreArmY = std::clamp(PlusArm(budget / 2.0, centreThickness), 3, 9);
    // At this cap and thickness 4 the centre plus reaches 9 columns from the middle. A side plus
    // reaches at most 7.5 back from 18 columns out, so they do not touch.
    const int centreArmX = std::min(centreArmY, 7);
    Plus({MidX, MidY + 5}, centreArmX, centreArmY, centreThickness);
    const int sideArm = std::clamp(PlusArm(budget / 4.0, sideThickness), 2, 6);
    Plus({MidX - 18, MidY - 5 + Jitter(1)}, sideArm, sideArm, sideThickness);
    layer.MirrorLeftToRight();
}

// --- Rings: hollow rectangles with one way in ------------------------------------------------------

void ObstaclePainter::Rings(int budget, int variant) {
    switch (variant) {
    case 0: CentralRing(budget); break;
    case 1: RingPair(budget); break;
    case 2: RingQuartet(budget); break;
    case 3: NestedRings(budget); break;
    default: RingRow(budget); break;
    }
}

void ObstaclePainter::CentralRing(int budget) {
    constexpr std::array<Side, 3> openings{Side::Top, Side::Left, Side::Right};
    // The bottom is not among the openings, so a cutter coming up from the entry has to go round
    // the ring. The layer is not mirrored, since that would make a side opening symmetric.
    RingOfArea({MidX, MidY + 2}, budget, 1.5, {46, 30}, openings[rng.IndexBelow(openings.size())]);
}

void ObstaclePainter::RingPair(int budget) {
    const Side opening = rng.Below(2) == 0 ? Side::Right : Side::Top;
    RingOfArea({MidX - 14 + Jitter(1), MidY + 1 + Jitter(2)}, budget / 2.0, 0.8, {22, 32}, opening);
    layer.MirrorLeftToRight();
}

// A ring at most 14 high, centred 9 rows below the middle, ends 2 rows short of it, so the upper
// and lower rings stay at least 4 rows apart.
void ObstaclePainter::RingQuartet(int budget) {
    // Openings face the middle once mirrored.
    RingOfArea({MidX - 14 + Jitter(1), MidY - 9}, budget / 4.0, 1.4, {20, 14}, Side::Right);
    layer.MirrorLeftToRight();
    layer.MirrorBottomToTop();
}

void ObstaclePainter::NestedRings(int budget) {
    const int thickness = budget < 420 ? 1 : 2;
    // Measured from one outer edge to the next, so at least three open cells remain between two
    // walls.
    const int spacing = thickness + 3 + rng.Below(2);
    const bool bottomFirst = rng.Below(2) == 0;
    int spent = 0;
    int width = 46;
    int height = 30;
    for (int ring = 0; width >= 10 && height >= 8; ++ring) {
        // With a budget of 300 and a spacing of 4, the first two rings cost 144 and 112. The third
        // costs 80 and is still drawn, as 256 + 40 is not above 300, and 336 is nearer the budget
        // than 256. The first ring is drawn whatever the budget.
        const int cells = RingCells(width, height, thickness);
        // Another ring only when it brings the layout nearer the budget.
        if (ring > 0 && spent + cells / 2 > budget) {
            break;
        }
        const CellRect outer{Round(MidX - width / 2.0), Round(MidY + 2 - height / 2.0), width, height};
        // Openings alternate between bottom and top, so the way inwards leads round each ring to
        // its other side.
        const bool bottom = (ring % 2 == 0) == bottomFirst;
        layer.DrawRing(outer, thickness, bottom ? Side::Bottom : Side::Top, RingOpening(thickness));
        spent += cells;
        width -= 2 * spacing;
        height -= 2 * spacing;
    }
}

void ObstaclePainter::RingRow(int budget) {
    // One ring stands in the middle and the side ring is mirrored, hence a third each.
    const double area = budget / 3.0;
    RingOfArea({MidX, MidY + 3}, area, 0.8, {14, 22}, Side::Top);
    RingOfArea({MidX - 19, MidY - 3 + Jitter(1)}, area, 0.8, {14, 22}, Side::Bottom);
    layer.MirrorLeftToRight();
}

// --- Walls: lines across the field with ways through ----------------------------------------------

void ObstaclePainter::Walls(int budget, int variant) {
    switch (variant) {
    case 0: Serpentine(budget); break;
    case 1: Comb(budget); break;
    case 2: GatedWalls(budget); break;
    case 3: RoomMaze(budget); break;
    default: GatedColumns(budget); break;
    }
}

void ObstaclePainter::Serpentine(int budget) {
    const int walls = 2 + rng.Below(3);
    const int gap = 8 + rng.Below(3);
    const int thickness = std::clamp(Round(budget / (walls * (FieldWidth - gap))), 1, 3);
    const bool firstFromLeft = rng.Below(2) == 0;
    for (int i = 0; i < walls; ++i) {
        const int y = WallRow(i, walls, thickness);
        // Walls start from opposite sides in turn, so the gaps lie at opposite ends and the way
        // winds. Mirroring would undo this, so it is left out.
        if ((i % 2 == 0) == firstFromLeft) {
            // Segment adds the thickness beyond its end cell. At thickness 1 exactly `gap` columns
            // stay open here, at thickness 3 two fewer.
            Segment({FieldLeft, y}, {FieldRight - 1 - gap, y}, thickness);
        } else {
            Segment({FieldLeft + gap, y}, {FieldRight - 1, y}, thickness);
        }
    }
}

void ObstaclePainter::Comb(int budget) {
    // An even number of teeth keeps the middle column, where the cutter enters, free.
    constexpr int maxDepth = 30;
    const int teeth = 4 + 2 * rng.Below(2);
    // Rounds up, so that the depth needed stays within maxDepth unless the thickness is capped.
    // With 4 teeth and a budget of 300, (300 + 119) / 120 gives 3, and the depth becomes 300 / 12
    // = 25.
    const int thickness = std::clamp((budget + teeth * maxDepth - 1) / (teeth * maxDepth), 1, 3);
    const int depth = std::clamp(Round(static_cast<double>(budget) / (teeth * thickness)), 10, maxDepth);
    for (int i = 0; i < teeth; ++i) {
        const int x = Round(FieldLeft + FieldWidth * (i + 1) / (teeth + 1) - thickness / 2.0);
        if (i % 2 == 0) {
            Segment({x, FieldBottom}, {x, FieldBottom + depth - 1}, thickness);
        } else {
            Segment({x, FieldTop - depth}, {x, FieldTop - 1}, thickness);
        }
    }
}

void ObstaclePainter::GatedWalls(int budget) {
    const int walls = 2 + rng.Below(3);
    // The 12 cells taken off are the wall's two gaps of 6.
    const int thickness = std::clamp(Round(budget / (walls * (FieldWidth - 12))), 1, 3);
    // With gaps 6 wide, the inner ones end at most 12 cells from the middle and the outer ones
    // begin at least 15 from it, so they never line up.
    const double inner = 6 + rng.Below(4);
    const double outer = 18 + rng.Below(4);
    for (int i = 0; i < walls; ++i) {
        // Gaps alternate between the middle and the sides, so no straight way runs through.
        const double offset = i % 2 == 0 ? inner : outer;
        WallWithGaps(true, WallRow(i, walls, thickness), thickness, {MidX - offset, MidX + offset}, 6);
    }
}

void ObstaclePainter::RoomMaze(int budget) {
    // Odd column counts keep the walls off the middle column, where the cutter enters.
    const int columns = budget > 250 ? 5 : 3;
    const int rows = 2 + rng.Below(2);
    // Doors take about a fifth of the wall length.
    const double wallCells = 0.8 * ((columns - 1) * FieldHeight + (rows - 1) * FieldWidth);
    const int thickness = std::clamp(Round(budget / wallCells), 1, 3);
    const RoomTree tree(columns, rows, rng);
    // Both edge functions run from one border of the field to the other, and neighbouring rooms
    // read the same value, so rounding leaves no holes between wall pieces.
    const auto columnEdge = [columns](int c) { return Round(FieldLeft + FieldWidth * c / columns); };
    const auto rowEdge = [rows](int r) { return Round(FieldBottom + FieldHeight * r / rows); };
    // Wall c stands between columns c - 1 and c. Edges 0 and `columns` are the field's own borders
    // and need no wall.
    for (int c = 1; c < columns; ++c) {
        const int x = columnEdge(c) - thickness / 2;
        for (int r = 0; r < rows; ++r) {
            MazeWall({x, rowEdge(r)}, {x, rowEdge(r + 1) - 1}, thickness, tree.JoinedAcrossColumn(c, r));
        }
    }
    for (int r = 1; r < rows; ++r) {
        const int y = rowEdge(r) - thickness / 2;
        for (int c = 0; c < columns; ++c) {
            MazeWall({columnEdge(c), y}, {columnEdge(c + 1) - 1, y}, thickness, tree.JoinedAcrossRow(c, r));
        }
    }
}

void ObstaclePainter::MazeWall(CellPoint from, CellPoint to, int thickness, bool joined) {
    // Joined rooms always get a door; one wall in four between other rooms gets one too, so the
    // maze has a few loops.
    constexpr int doorWidth = 5;
    Segment(from, to, thickness);
    if (!joined && rng.Below(4) != 0) {
        return;
    }
    const bool vertical = from.x == to.x;
    const int length = vertical ? to.y - from.y : to.x - from.x;
    // Keeps doors off the wall ends, where crossing walls up to 3 thick would plug them. For a
    // length of 20 the start is 3 to 12, so at least four cells remain at the far end. The maximum
    // of 1 keeps the argument positive for short walls.
    const int start = 3 + rng.Below(std::max(1, length - 2 * doorWidth));
    // Cuts only the layer, so a door does not open obstacles already on the canvas.
    layer.ClearRect(vertical ? CellRect{from.x, from.y + start, thickness, doorWidth}
                             : CellRect{from.x + start, from.y, doorWidth, thickness});
}

void ObstaclePainter::GatedColumns(int budget) {
    const int pairs = budget > 250 ? 2 : 1;
    // Each column is the field's height less one gap of 6, and every pair has two columns once
    // mirrored.
    const int thickness = std::clamp(Round(budget / (pairs * 2 * (FieldHeight - 6))), 1, 4);
    const bool innerGapHigh = rng.Below(2) == 0;
    for (int p = 0; p < pairs; ++p) {
        const int x = Round(MidX - 10 - 10 * p - thickness / 2.0);
        // The outer pair has its gap at the opposite end from the inner one, so crossing both
        // means moving up or down between them.
        const bool high = (p % 2 == 0) == innerGapHigh;
        const double gapCentre = high ? FieldTop - 7 - rng.Below(3) : FieldBottom + 7 + rng.Below(3);
        WallWithGaps(false, x, thickness, {gapCentre}, 6);
    }
    layer.MirrorLeftToRight();
}

// --- Stairs: diagonal lines of steps ------------------------------------------------------------

void ObstaclePainter::Stairs(int budget, int variant) {
    switch (variant) {
    case 0: DiagonalStairs(budget); break;
    case 1: TwinStairs(budget); break;
    case 2: Chevrons(budget); break;
    case 3: CornerStairs(budget); break;
    default: Zigzag(budget); break;
    }
}

void ObstaclePainter::DiagonalStairs(int budget) {
    const int steps = 6 + rng.Below(3);
    const CellPoint stepSize{42 / steps, 28 / steps};
    // A step costs its tread plus its riser. With 6 steps of 7 by 4, each cell of thickness costs
    // 66, so a budget of 200 gives 3.
    const int thickness = std::clamp(Round(budget / (steps * (stepSize.x + stepSize.y) * 1.0)), 1, 4);
    const int dirX = rng.Below(2) == 0 ? 1 : -1;
    // Goes back by half the total run and rise, so the staircase is centred whichever way it
    // leans.
    const CellPoint start{Round(MidX - dirX * steps * stepSize.x / 2.0),
                          Round(MidY - steps * stepSize.y / 2.0)};
    Staircase(start, steps, stepSize, {dirX, 1}, thickness);
}

void ObstaclePainter::TwinStairs(int budget) {
    constexpr int steps = 5;
    constexpr CellPoint stepSize{6, 4};
    const int thickness = std::clamp(Round(budget / (2.0 * steps * (stepSize.x + stepSize.y))), 1, 4);
    const int shift = Jitter(1);
    // Both climb to the right and the layer is not mirrored. The second starts 18 columns further
    // on, where the first has already risen 12 rows, which keeps a lane between them.
    Staircase({FieldLeft + 5 + shift, FieldBottom + 14}, steps, stepSize, {1, 1}, thickness);
    Staircase({FieldLeft + 23 + shift, LowestWallRow}, steps, stepSize, {1, 1}, thickness);
}

void ObstaclePainter::Chevrons(int budget) {
    // Each chevron is drawn as its left half, a staircase rising to the middle, then mirrored.
    constexpr int steps = 4;
    constexpr CellPoint stepSize{6, 4};
    const int chevrons = budget > 250 ? 2 : 1;
    // One chevron has two halves of 4 steps at 10 cells, or 80 per cell of thickness, so a budget
    // of 200 gives 2.5, rounded to 3.
    const int thickness =
        std::clamp(Round(budget / (chevrons * 2.0 * steps * (stepSize.x + stepSize.y))), 1, 3);
    const int lowest = LowestWallRow + 1 + rng.Below(2);
    for (int c = 0; c < chevrons; ++c) {
        Staircase({FieldLeft + 5, lowest + 12 * c}, steps, stepSize, {1, 1}, thickness);
    }
    layer.MirrorLeftToRight();
}

void ObstaclePainter::CornerStairs(int budget) {
    // Four staircases run from the side walls towards the middle, one per quarter.
    const int steps = 3 + rng.Below(2);
    constexpr CellPoint stepSize{4, 3};
    const int thickness = std::clamp(Round(budget / (4.0 * steps * (stepSize.x + stepSize.y))), 1, 3);
    // Starts on the field's edge, so the stairs grow out of the border without a gap. Both mirrors
    // then make four, hence the 4.0 in the thickness.
    Staircase({FieldLeft, FieldBottom + 6 + rng.Below(2)}, steps, stepSize, {1, 1}, thickness);
    layer.MirrorLeftToRight();
    layer.MirrorBottomToTop();
}

void ObstaclePainter::Zigzag(int budget) {
    // A W drawn as its left half: up three steps, down three steps to the middle. Stacked
    // zigzags sit far enough apart that one's peaks never reach the next one's valleys.
    constexpr int steps = 3;
    constexpr CellPoint stepSize{4, 3};
    constexpr int separation = 14;
    const int zigzags = budget > 250 ? 2 : 1;
    const int thickness =
        std::clamp(Round(budget / (zigzags * 4.0 * steps * (stepSize.x + stepSize.y))), 1, 3);
    // Centres the stack: two zigzags start 7 rows below and 7 rows above where a single one would.
    const int lowest = static_cast<int>(MidY) - 5 - rng.Below(2) - (zigzags - 1) * separation / 2;
    for (int z = 0; z < zigzags; ++z) {
        const CellPoint start{FieldLeft + 4, lowest + separation * z};
        // Has to equal the corner where the first Staircase ends, 12 columns and 9 rows from the
        // start, or the rising and falling parts would not meet.
        const CellPoint peak{start.x + steps * stepSize.x, start.y + steps * stepSize.y};
        Staircase(start, steps, stepSize, {1, 1}, thickness);
        Staircase(peak, steps, stepSize, {1, -1}, thickness);
    }
    layer.MirrorLeftToRight();
}

// --- Shared shapes ------------------------------------------------------------------------------

void ObstaclePainter::Block(double centreX, double centreY, int width, int height) {
    // Only the position is rounded, never the size. Around centre 32, width 4 covers 30 to 33,
    // evenly on both sides, while width 3 covers 31 to 33 and leans right.
    layer.FillRect({Round(centreX - width / 2.0), Round(centreY - height / 2.0), width, height});
}

// Solves area = Pi * radiusX * radiusY with radiusY = radiusX / aspect. An area of 157 and aspect
// 2 give radii of about 10 and 5. The aspect is width over height and must be above zero.
void ObstaclePainter::EllipseOfArea(Spot centre, double area, double aspect) {
    const double radiusX = std::sqrt(area * aspect / Pi);
    layer.FillEllipse(centre.x, centre.y, radiusX, radiusX / aspect);
}

void ObstaclePainter::Plus(Spot centre, int armX, int armY, int thickness) {
    // Arm lengths count from the edge of the crossing square, so each bar is two arms plus the
    // thickness. The square is filled twice but counted once in the size formulas.
    Block(centre.x, centre.y, 2 * armX + thickness, thickness);
    Block(centre.x, centre.y, thickness, 2 * armY + thickness);
}

void ObstaclePainter::RingOfArea(Spot centre, double area, double aspect, CellPoint maxSize, Side opening) {
    // The thinnest wall that lets a ring within maxSize reach the area.
    int thickness = 1;
    // For an area of 150 within 22 by 32, thickness 1 gives at most 100 cells and thickness 2
    // gives 188, so the loop stops at 2.
    while (thickness < 3 && RingCells(maxSize.x, maxSize.y, thickness) < area) {
        ++thickness;
    }
    const int openingWidth = RingOpening(thickness);
    // Solves RingCells for the width, with the height set to width / aspect. Continuing with 150,
    // aspect 0.8 and thickness 2, the width is 178 / 9, about 19.8, which makes a 20 by 25 ring of
    // 152 cells.
    const double width = (area + 4.0 * thickness * thickness + openingWidth * thickness) /
                         (2.0 * thickness * (1.0 + 1.0 / aspect));
    // Nine cells leave an inside of 3 even with walls 3 thick. maxSize must be at least 9 both
    // ways for std::clamp.
    const int w = std::clamp(Round(width), 9, maxSize.x);
    const int h = std::clamp(Round(width / aspect), 9, maxSize.y);
    layer.DrawRing({Round(centre.x - w / 2.0), Round(centre.y - h / 2.0), w, h}, thickness, opening,
                   openingWidth);
}

// Both ends are included and may come in either order. The thickness grows right and up: (2, 5) to
// (6, 5) at thickness 2 fills columns 2 to 7 and rows 5 to 6.
void ObstaclePainter::Segment(CellPoint from, CellPoint to, int thickness) {
    const int left = std::min(from.x, to.x);
    const int bottom = std::min(from.y, to.y);
    layer.FillRect({left, bottom, std::max(from.x, to.x) - left + thickness,
                    std::max(from.y, to.y) - bottom + thickness});
}

void ObstaclePainter::Staircase(CellPoint start, int steps, CellPoint stepSize, CellPoint direction,
                                int thickness) {
    CellPoint corner = start;
    for (int i = 0; i < steps; ++i) {
        // From (10, 11) with steps of 6 by 4 going up right, the tread runs to (16, 11) and the
        // riser to (16, 15), where the next step starts. Segments share their end cells, so the
        // line has no holes at the corners.
        const CellPoint treadEnd{corner.x + direction.x * stepSize.x, corner.y};
        const CellPoint riserEnd{treadEnd.x, corner.y + direction.y * stepSize.y};
        Segment(corner, treadEnd, thickness);
        Segment(treadEnd, riserEnd, thickness);
        corner = riserEnd;
    }
}

void ObstaclePainter::WallWithGaps(bool horizontal, int position, int thickness,
                                   const std::vector<double>& gapCentres, int gapWidth) {
    const int first = horizontal ? FieldLeft : FieldBottom;
    const int last = horizontal ? FieldRight : FieldTop;
    // Goes cell by cell, so gaps may overlap or reach past the ends without special handling. A
    // gap 6 wide centred on 20 leaves cells 17 to 22 open.
    for (int along = first; along < last; ++along) {
        const bool inGap = std::any_of(gapCentres.begin(), gapCentres.end(), [&](double centre) {
            const int gapStart = Round(centre - gapWidth / 2.0);
            return along >= gapStart && along < gapStart + gapWidth;
        });
        if (!inGap) {
            layer.FillRect(horizontal ? CellRect{along, position, 1, thickness}
                                      : CellRect{position, along, thickness, 1});
        }
    }
}

bool ObstaclePainter::BlockIsOpen(const CellRect& area) const {
    for (int x = area.x; x < area.x + area.width; ++x) {
        for (int y = area.y; y < area.y + area.height; ++y) {
            // Both have to be asked: the canvas holds what earlier calls drew, the layer what this
            // call has drawn so far.
            if (!canvas.IsOpen(x, y) || !layer.IsOpen(x, y)) {
                return false;
            }
        }
    }
    return true;
}
