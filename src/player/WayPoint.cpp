/*
 * Drops a marker by its velocity to height 1 and latches flag on any touch not tagged BonusTag,
 * for WayNode::IsHit to read.
 */
#include "player/WayPoint.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

void WayPoint::OnBegin() {
    render = &Object().renderer;
    render->visible = true;
    flag = false;
}

void WayPoint::Tick() {
    Vec3& p = GetTransform().position;
    p += vel * Time::deltaTime;
    if (p.y < 1) {
        p.y = 1;
    }
}

void WayPoint::OnTouch(GameObject& other) {
    if (other.tag != "BonusTag") {
        flag = true;
    }
}
