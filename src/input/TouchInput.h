#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/Vec.h"

#include <cstdint>
#include <string>

struct Touch;

// Turns swipes on the touch screen into the cutter's move commands, sent by name as "AcceptMoveCmd".
class TouchInput : public Component {
public:
    static constexpr int32_t Delta = 10;  // swipe threshold in screen pixels

    ObjectRef recipient;
    std::string Cmd;
    Vec2 pressPosition;
    Vec2 movePosition;
    Vec2 Tmp;

    void Tick() override;

private:
    void Follow(const Touch& touch);
    void DecideSwipe();
    void Send() const;
};
