#pragma once

#include "board/Cell.h"
#include "platform/ObjectRef.h"
#include "player/WayPoint.h"

// One trail cell and the marker standing on it.
struct WayNode {
    Cell p;
    Ref<WayPoint> WayPointInstance;

    WayNode(Cell point, WayPoint* wp) : p(point), WayPointInstance(wp) {}
    bool IsHit() const { return WayPointInstance && WayPointInstance->flag; }
};
