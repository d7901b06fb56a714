/*
 * Tries the four neighbours of every trail cell, each on a fresh grid copy, and keeps the first
 * flood per cell that is still marked possible. The trail is filled in before the grids are set
 * up, and completion is checked only after the captures.
 */
#include "app/ReferenceCapture.h"

#include "board/BaseMap.h"
#include "player/Player.h"

void ReferenceCapture::Run(BaseMap& map, Player& cutter) {
    static constexpr Cell kDirections[4]{{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    cutter.FillPlayerPath();
    map.InitGrids();
    for (const WayNode& node : cutter.Way) {
        for (const Cell d : kDirections) {
            map.MakeMapCopy();
            const Cell n{node.p.x + d.x, node.p.y + d.y};
            if ((*map.CopyGrid)(n.x, n.y) != BaseMap::CM_EMPTY) {
                continue;
            }
            // Raised again for each attempt, so that one failed flood does not rule out the next.
            map.IsFillPossible = true;
            map.RecursFill(n.x, n.y);
            if (map.IsFillPossible) {
                map.Grid_From_CopyGrid();
                map.Fill_FromCopyGrid();
                break;
            }
        }
    }
    cutter.ClearPlayerPath();
    map.FillSucessesful();
    if (!map.isLevelCompl) {
        map.CheckLevelCompl();
    }
    cutter.ClearPlayerPath();
}
