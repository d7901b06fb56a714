#include "platform/PlayState.h"

namespace {
// Every state alive, oldest first: when the one in play goes, the newest of the others takes over.
std::vector<PlayState*>& Alive() {
    static std::vector<PlayState*> alive;
    return alive;
}
}  // namespace

PlayState PlayState::outsideAnyGame;
PlayState* PlayState::current = &PlayState::outsideAnyGame;

PlayState::PlayState() {
    if (this != &outsideAnyGame) {
        Alive().push_back(this);
    }
}

PlayState::~PlayState() {
    std::erase(Alive(), this);
    if (current == this) {
        current = Alive().empty() ? &outsideAnyGame : Alive().back();
    }
}

size_t PlayState::NextSlot() {
    static size_t next = 0;
    return next++;
}
