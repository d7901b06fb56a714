#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

struct Renderer;

// A trail marker: sinks to rest at height 1 and remembers whether an enemy touched it.
class WayPoint : public Component {
public:
    Renderer* render = nullptr;
    bool flag = false;
    Vec3 vel{0, -10, 0};

    void OnBegin() override;
    void Tick() override;
    void OnTouch(GameObject& other) override;
    void SetFlagged() { flag = true; }
};
