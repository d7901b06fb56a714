#pragma once

#include "input/PointerRouter.h"
#include "platform/Vec.h"

#include <SDL.h>

#include <map>
#include <string>

class Engine;

// SDL events into the engine's input: touches, the mouse as touch 0, keys, a game controller's d-pad and
// left stick as the four direction keys, and presses on buttons and toggles.
class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // `window` and `drawable` are the window's size in points and in pixels.
    void Handle(const SDL_Event& event, Engine& engine, const Vec2& window, const Vec2& drawable);

    // A mouse position in window points as drawable pixels with y up, as touches are.
    static Vec2 MouseToPixels(int x, int y, const Vec2& window, const Vec2& drawable);
    // The key name of an SDL key, or empty for keys the game does not use.
    static std::string KeyName(SDL_Keycode key);
    static std::string ButtonName(Uint8 button);
    // The direction of a stick position, with a dead zone; empty inside it.
    static std::string StickDirection(int x, int y);

private:
    void Stick(Engine& engine, SDL_GameControllerAxis axis, int value);

    PointerRouter pointers;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    int stickX = 0;
    int stickY = 0;
    std::string stickKey;
};
