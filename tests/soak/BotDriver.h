#pragma once

#include "bot/BotPlayer.h"
#include "soak/SoakDriver.h"

// Plays the board as the built-in bot does, through the same move commands a script sends, so a soak run
// also sees long trails, real captures and won levels rather than random play alone.
class BotDriver : public SoakDriver {
public:
    BotDriver() : bot(kFrameTime) {}
    std::vector<SimCommand> CommandsFor(const Engine& engine, long frame) override;

private:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    BotPlayer bot;
};
