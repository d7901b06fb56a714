#pragma once

#include "LevelCanvas.h"
#include "SplitMix64.h"
#include "Theme.h"

#include <vector>

// Draws the obstacles of one theme onto a canvas. A budget (in cells) sets how much ground the
// layout should cover; the shapes come close to it but do not hit it exactly. Positions are in
// continuous board coordinates, where cell x spans [x, x + 1), so the field centre is (32, 24).
class ObstaclePainter {
public:
    ObstaclePainter(LevelCanvas& target, SplitMix64& random) : canvas(target), rng(random) {}

    // Open boards: square or triangular notches in the field corners, size 0 for none.
    void CornerNotches(int topSize, int bottomSize, bool triangular);
    // variant picks one of the theme's ThemeVariants arrangements.
    void Paint(Theme theme, int budget, int variant);

private:
    struct Spot {
        double x = 0.0;
        double y = 0.0;
    };

    void Pillars(int budget, int variant);
    void PillarGrid(int count, int size, bool staggered);
    void PillarLoops(int count, int size, const std::vector<Spot>& outerLoop);
    void PillarsAlong(const std::vector<Spot>& loop, int count, int size);
    void PillarScatter(int budget, int maxSize);

    void Islands(int budget, int variant);
    void IslandPair(int budget);
    void Stadium(int budget);
    void IslandQuartet(int budget);
    void IslandTrio(int budget);
    void IslandBlobs(int budget);

    void Bulges(int budget, int variant);
    void SideDomes(int budget);
    void CornerFillets(int budget);
    void Teeth(int budget);
    void TopDome(int budget);
    void Scallops(int budget);

    void Crosses(int budget, int variant);
    void CentralPlus(int budget);
    void PlusQuartet(int budget);
    void PlusWithSatellites(int budget);
    void Saltire(int budget);
    void PlusRow(int budget);

    void Rings(int budget, int variant);
    void CentralRing(int budget);
    void RingPair(int budget);
    void RingQuartet(int budget);
    void NestedRings(int budget);
    void RingRow(int budget);

    void Walls(int budget, int variant);
    void Serpentine(int budget);
    void Comb(int budget);
    void GatedWalls(int budget);
    void RoomMaze(int budget);
    // One wall between two neighbouring rooms, with a door when the rooms are joined.
    void MazeWall(CellPoint from, CellPoint to, int thickness, bool joined);
    void GatedColumns(int budget);

    void Stairs(int budget, int variant);
    void DiagonalStairs(int budget);
    void TwinStairs(int budget);
    void Chevrons(int budget);
    void CornerStairs(int budget);
    void Zigzag(int budget);

    // Shapes shared by the themes. Each random draw gets its own statement or braced
    // initialiser: the order in which function arguments are evaluated is unspecified, and the
    // levels must come out the same from any compiler.
    void Block(double centreX, double centreY, int width, int height);
    // aspect is width over height.
    void EllipseOfArea(Spot centre, double area, double aspect);
    void Plus(Spot centre, int armX, int armY, int thickness);
    // A ring of about the given area and width/height ratio, no larger than maxSize.
    void RingOfArea(Spot centre, double area, double aspect, CellPoint maxSize, Side opening);
    // A line of cells from `from` to `to` (inclusive) that is `thickness` cells wide.
    void Segment(CellPoint from, CellPoint to, int thickness);
    // Treads of stepSize.x cells, each followed by a riser of stepSize.y cells, heading the way
    // direction (+-1, +-1) points.
    void Staircase(CellPoint start, int steps, CellPoint stepSize, CellPoint direction, int thickness);
    // A wall across the whole field at the given row (or column), with gaps of gapWidth cells
    // centred on the given positions along it.
    void WallWithGaps(bool horizontal, int position, int thickness, const std::vector<double>& gapCentres,
                      int gapWidth);
    // Whether nothing, on the canvas or on the layer being drawn, is filled inside the area.
    bool BlockIsOpen(const CellRect& area) const;
    int Jitter(int cells) { return rng.Between(-cells, cells); }

    LevelCanvas& canvas;
    SplitMix64& rng;
    // Each theme draws onto its own layer first, so its mirroring leaves earlier themes alone.
    LevelCanvas layer;
};
