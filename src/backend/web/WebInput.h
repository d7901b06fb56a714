#pragma once

#include "input/PointerRouter.h"
#include "platform/Vec.h"

#include <emscripten/html5.h>

#include <array>
#include <map>
#include <string>

class Engine;

// The page's events into the engine's input: keys, the mouse as touch 0, a phone's touches, wheel
// notches, and the Gamepad API's d-pad, face buttons and left stick as keys. Canvas positions in CSS
// pixels become drawable pixels with y up, as touches are everywhere.
class WebInput {
public:
    explicit WebInput(Engine& engine) : engine(engine) {}
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Starts listening on the canvas and the stage around it (CSS selectors): keys while the canvas has
    // the focus, the mouse on the canvas, touches anywhere on the stage.
    void Listen(const char* canvas, const char* stage);
    // The drawable size and how many of its pixels make one CSS pixel, from this frame on.
    void SetScale(const Vec2& drawableSize, double pixelRatio);
    // Gamepads have no events: their state is read once a frame.
    void PollGamepads();

    Vec2 Pointer() const { return pointer; }
    bool PointerDown() const { return pointerDown; }

    // The game's key name of a KeyboardEvent.code, or empty for keys the game leaves to the page (Tab
    // moves the page's focus off the canvas, as on any page).
    static std::string KeyName(const std::string& code);
    static std::string EditorKeyName(const std::string& code);

    static constexpr size_t kPadKeyCount = 9;  // the key names a gamepad can hold

private:
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);

    // A key that types a character (no shortcut held): while a text field takes typing, it is text.
    static bool TypesText(const EmscriptenKeyboardEvent& event);
    Vec2 ToPixels(float x, float y) const;
    void SetKey(const std::string& name, bool down, bool& held);

    Engine& engine;
    PointerRouter pointers;
    Vec2 drawable{1, 1};
    double ratio = 1;
    Vec2 pointer;
    bool pointerDown = false;
    std::map<std::string, std::string> keysDownAs;  // held keys' names by KeyboardEvent.code
    std::array<bool, kPadKeyCount> padHeld{};  // the keys of kPadKeyNames, held by any gamepad
};
