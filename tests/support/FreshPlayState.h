#pragma once

#include "platform/PlayState.h"

// A new game's state in play while a test that runs no engine lives, as an engine's own would be.
class FreshPlayState {
public:
    FreshPlayState() = default;
    FreshPlayState(const FreshPlayState&) = delete;
    FreshPlayState& operator=(const FreshPlayState&) = delete;

private:
    PlayState state;
    const PlayState::Scope inside{state};
};
