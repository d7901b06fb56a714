#pragma once

#include "app/SimScript.h"
#include "input/PointerRouter.h"
#include "platform/Vec.h"

#include <SDL.h>

#include <map>
#include <string>

class Engine;
class Input;
class ScriptRecorder;

// SDL events into the engine's input: touches, the mouse as touch 0, keys, a game controller's d-pad and
// left stick as the four direction keys and its shoulder buttons as Tab and Shift-Tab, and presses on
// buttons and toggles.
class SdlInput : private PointerRouter::Listener {
public:
    SdlInput() { pointers.ListenWith(this); }
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // `window` and `drawable` are the window's size in points and in pixels.
    void Handle(const SDL_Event& event, Engine& engine, const Vec2& window, const Vec2& drawable);
    // The system's text input (and a touch screen's keyboard) runs while a text field takes typing.
    static void FollowTextEntry(const Input& input);
    // Every key, touch and button press from now on is also written there (null stops it).
    void RecordTo(ScriptRecorder* to) { recorder = to; }

    // A mouse position in window points as drawable pixels with y up, as touches are.
    static Vec2 MouseToPixels(int x, int y, const Vec2& window, const Vec2& drawable);
    // The key name of an SDL key, or empty for keys the game does not use; Shift-Tab steps back.
    static std::string KeyName(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
    static std::string EditorKeyName(SDL_Keycode key);
    static std::string ButtonName(Uint8 button);
    // Whether the event is the player at the keys, mouse, screen or controller: a key, a press, a move,
    // a wheel notch, a button or a stick pushed past its dead zone. Window and device news is not.
    static bool IsPlayerInput(const SDL_Event& event);
    // The direction of a stick position, with a dead zone; empty inside it.
    static std::string StickDirection(int x, int y);

private:
    // What the pointer router did with a press goes into the recording, as a replay will do it again.
    void Touched(Touch::Phase phase, int id, const Vec2& at) override;
    void Clicked(const std::string& widget) override;
    // Applies one input command, as a replay of the recording will.
    void Send(Engine& engine, const SimCommand& command) const;
    void Record(const SimCommand& command) const;
    void Stick(Engine& engine, SDL_GameControllerAxis axis, int value);

    PointerRouter pointers;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    int stickX = 0;
    int stickY = 0;
    std::string stickKey;
    std::map<SDL_Keycode, std::string> keysDownAs;  // Tab goes up as it went down, Shift let go or not
    ScriptRecorder* recorder = nullptr;
};
