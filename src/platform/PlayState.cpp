/*
 * Links the living states into a list from oldest to newest, so that when the current one is
 * destroyed the newest survivor can take over.
 */
#include "platform/PlayState.h"

PlayState PlayState::outsideAnyGame;
PlayState* PlayState::current = &PlayState::outsideAnyGame;
// Constant-initialized before any constructor runs, so it does not wipe the link outsideAnyGame
// makes.
PlayState* PlayState::newest = nullptr;

PlayState::PlayState() : older(newest) {
    if (older) {
        older->newer = this;
    }
    newest = this;
}

PlayState::~PlayState() {
    if (older) {
        older->newer = newer;
    }
    if (newer) {
        newer->older = older;
    } else {
        newest = older;
    }
    if (current == this) {
        current = newest ? newest : &outsideAnyGame;
    }
}

size_t PlayState::NextSlot() {
    static size_t next = 0;
    return next++;
}
