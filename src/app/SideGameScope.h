#pragma once

#include "platform/Log.h"
#include "platform/PlayState.h"

class Engine;

// A game played beside the player's (the demo behind a menu, the bot testing a level) in play for as
// long as this lives. Its notes stay out of the player's log; its warnings and errors still show.
class SideGameScope {
public:
    explicit SideGameScope(Engine& side);
    ~SideGameScope();
    SideGameScope(const SideGameScope&) = delete;
    SideGameScope& operator=(const SideGameScope&) = delete;

private:
    const PlayState::Scope inside;
    Log::Sink outside;
};
