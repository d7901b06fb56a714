/*
 * Turns SDL events into commands for the engine. Handle sorts them: keys, text, the wheel and
 * controllers go through Send, which applies a command and then records it, while mouse and finger
 * presses go to the PointerRouter, whose callbacks Touched and Clicked do the recording. Keys,
 * buttons and the stick end in shared names such as "up", so the engine need not know the device.
 * Held keys and the stick's direction are remembered, so they are released under the name they
 * went down with.
 */
#include "backend/desktop/SdlInput.h"

#include "app/ScriptPlayer.h"
#include "app/ScriptRecorder.h"
#include "platform/Engine.h"
#include "ui/EditorScreen.h"

#include <cstdlib>

namespace {
// A key that types a character: while a text field takes typing it arrives as text, not as its name.
bool TypesText(SDL_Keycode key) {
    // These are the printable ASCII codes, 32 to 126. Return, Tab and Backspace lie below, and SDL
    // gives arrows and function keys far higher codes, so they keep their names in a text field.
    return key >= SDLK_SPACE && key < SDLK_DELETE;
}

// Held down, these go on acting in a text field as the system repeats them.
bool RepeatsInText(const std::string& name) {
    return name == "backspace" || name == "left" || name == "right";
}

constexpr int kMouseTouch = PointerRouter::kMouseTouch;
// Just under half of the stick's travel.
constexpr int kDeadZone = 16000;  // of 32767

Vec2 FingerToPixels(float x, float y, const Vec2& drawable) {
    // SDL gives fingers as fractions of the window with y down: y 0.25 on a drawable 800 high
    // becomes 600.
    return {x * drawable.x, (1 - y) * drawable.y};
}

SimCommand::Kind TouchKind(Touch::Phase phase) {
    switch (phase) {
    case Touch::Phase::Began: return SimCommand::Kind::TouchBegin;
    case Touch::Phase::Moved: return SimCommand::Kind::TouchMove;
    // Any phase other than Began and Moved ends the touch, so a cancelled one cannot stay down.
    default: return SimCommand::Kind::TouchEnd;
    }
}
}  // namespace

SdlInput::~SdlInput() {
    // Only controllers still connected are left here; a removed one was closed and erased by
    // Handle.
    for (const auto& [id, controller] : controllers) {
        SDL_GameControllerClose(controller);
    }
}

Vec2 SdlInput::MouseToPixels(int x, int y, const Vec2& window, const Vec2& drawable) {
    // A window of 800x600 points over 1600x1200 pixels scales by 2, so the point (100, 50) becomes
    // (200, 1100). A zero-sized window scales by 1 rather than dividing by zero.
    const float sx = window.x > 0 ? drawable.x / window.x : 1;
    const float sy = window.y > 0 ? drawable.y / window.y : 1;
    return {static_cast<float>(x) * sx, drawable.y - static_cast<float>(y) * sy};
}

// The level editor's tool keys go by their letter or digit.
std::string SdlInput::EditorKeyName(SDL_Keycode key) {
    // SDL's codes for these keys are their lowercase ASCII characters, which makes the cast below
    // valid.
    const bool letterOrDigit = (key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9);
    const std::string name = letterOrDigit ? std::string(1, static_cast<char>(key)) : std::string();
    return EditorScreen::IsToolKey(name) ? name : std::string();
}

std::string SdlInput::KeyName(SDL_Keycode key, Uint16 modifiers) {
    // Keys matched here never reach EditorKeyName, so w, a, s, d and p cannot arrive as tool keys
    // under their letters.
    switch (key) {
    case SDLK_UP:
    case SDLK_w: return "up";
    case SDLK_DOWN:
    case SDLK_s: return "down";
    case SDLK_LEFT:
    case SDLK_a: return "left";
    case SDLK_RIGHT:
    case SDLK_d: return "right";
    case SDLK_ESCAPE: return "escape";
    case SDLK_p: return "pause";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return "enter";
    case SDLK_TAB: return (modifiers & KMOD_SHIFT) ? "backtab" : "tab";
    case SDLK_PAGEUP: return "pageup";
    case SDLK_PAGEDOWN: return "pagedown";
    case SDLK_F3: return "f3";  // the developer overlay
    case SDLK_BACKSPACE: return "backspace";
    default: return EditorKeyName(key);
    }
}

std::string SdlInput::ButtonName(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "right";
    case SDL_CONTROLLER_BUTTON_A: return "enter";
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return "escape";
    case SDL_CONTROLLER_BUTTON_START: return "pause";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "backtab";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "tab";
    default: return {};
    }
}

std::string SdlInput::StickDirection(int x, int y) {
    // The dead zone is a square: one axis past it is enough. The larger axis then decides and a
    // tie goes sideways, so (5000, -20000) is "up" and (20000, -20000) is "right".
    if (std::abs(x) < kDeadZone && std::abs(y) < kDeadZone) {
        return {};
    }
    if (std::abs(x) >= std::abs(y)) {
        return x > 0 ? "right" : "left";
    }
    return y > 0 ? "down" : "up";  // SDL's stick y grows downward
}

bool SdlInput::IsPlayerInput(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_TEXTINPUT: return true;
    // Every axis counts here, triggers included, although Stick follows only the left stick.
    case SDL_CONTROLLERAXISMOTION: return std::abs(e.caxis.value) >= kDeadZone;  // a resting stick drifts
    default: return false;
    }
}

void SdlInput::Handle(const SDL_Event& e, Engine& engine, const Vec2& window, const Vec2& drawable) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const bool typing = engine.input.TextEntry();
        std::string name = KeyName(e.key.keysym.sym, e.key.keysym.mod);
        // Repeats pass only for the editing keys in a text field. A held "a" is also named "left"
        // and gets through here, but the typing check below stops it.
        if (name.empty() || (e.key.repeat && !(typing && RepeatsInText(name)))) {
            break;
        }
        const auto held = keysDownAs.find(e.key.keysym.sym);
        // A key pressed before typing began still has its entry, so its release goes through and
        // the key does not stay down in the engine.
        if (typing && TypesText(e.key.keysym.sym) && (down || held == keysDownAs.end())) {
            break;  // it comes as text
        }
        if (down) {
            keysDownAs[e.key.keysym.sym] = name;
        } else if (held != keysDownAs.end()) {
            name = held->second;
            keysDownAs.erase(held);
        }
        Send(engine, SimCommand::Key(down, name));
        break;
    }
    case SDL_TEXTINPUT:
        if (engine.input.TextEntry()) {
            Send(engine, SimCommand::Of(SimCommand::Kind::TypeText, e.text.text));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also turns touches into mouse events with this id; without the check one finger
        // would press twice, as a finger and as the mouse.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            pointers.Press(engine, kMouseTouch, MouseToPixels(e.button.x, e.button.y, window, drawable),
                           drawable);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK)) {
            pointers.Move(engine, kMouseTouch, MouseToPixels(e.motion.x, e.motion.y, window, drawable));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            pointers.Release(engine, kMouseTouch, MouseToPixels(e.button.x, e.button.y, window, drawable),
                             drawable);
        }
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.y != 0) {  // a notch is a key that goes down and up at once
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            const Vec2 at = MouseToPixels(x, y, window, drawable);
            // The position goes first, so a replay has the pointer where the wheel turned. However
            // large wheel.y is, one event makes one notch.
            Send(engine, SimCommand::Pointer(at.x, at.y));
            const std::string name = e.wheel.y > 0 ? "wheelup" : "wheeldown";
            Send(engine, SimCommand::Key(true, name));
            Send(engine, SimCommand::Key(false, name));
        }
        break;
    case SDL_FINGERDOWN:
        pointers.Press(engine, pointers.FingerId(e.tfinger.fingerId),
                       FingerToPixels(e.tfinger.x, e.tfinger.y, drawable), drawable);
        break;
    case SDL_FINGERMOTION:
        pointers.Move(engine, pointers.FingerId(e.tfinger.fingerId),
                      FingerToPixels(e.tfinger.x, e.tfinger.y, drawable));
        break;
    case SDL_FINGERUP:
        pointers.Release(engine, pointers.FingerId(e.tfinger.fingerId),
                         FingerToPixels(e.tfinger.x, e.tfinger.y, drawable), drawable);
        // Forgotten only after the release, which still needs the finger's id.
        pointers.ForgetFinger(e.tfinger.fingerId);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is an index, for a removed one an instance id, so the map is
        // keyed by the instance id that the removal will bring.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (const auto it = controllers.find(e.cdevice.which); it != controllers.end()) {
            SDL_GameControllerClose(it->second);
            controllers.erase(it);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const std::string name = ButtonName(e.cbutton.button);
        if (!name.empty()) {
            Send(engine, SimCommand::Key(e.type == SDL_CONTROLLERBUTTONDOWN, name));
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        Stick(engine, static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value);
        break;
    default: break;
    }
}

void SdlInput::FollowTextEntry(const Input& input) {
    // Compared first, so text input is started or stopped only on a change, though PollEvents
    // calls this every frame.
    if (input.TextEntry() != static_cast<bool>(SDL_IsTextInputActive())) {
        input.TextEntry() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

void SdlInput::Touched(Touch::Phase phase, int id, const Vec2& at) {
    // Recorded but not applied, unlike in Send, because the router has already acted on the touch.
    Record(SimCommand::Touch(TouchKind(phase), id, at.x, at.y));
}

void SdlInput::Clicked(const std::string& widget) {
    Record(SimCommand::Click(widget));  // a replay finds it by its name
}

void SdlInput::Send(Engine& engine, const SimCommand& command) const {
    ScriptPlayer::Apply(engine, command);
    Record(command);
}

void SdlInput::Record(const SimCommand& command) const {
    if (recorder) {
        recorder->Record(command);
    }
}

// Each event brings one axis, so the other's last value is kept. After x 20000 has pressed
// "right", y -25000 releases "right" and presses "up"; further motion in the same direction sends
// nothing.
void SdlInput::Stick(Engine& engine, SDL_GameControllerAxis axis, int value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stickX = value;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stickY = value;
    } else {
        return;
    }
    const std::string key = StickDirection(stickX, stickY);
    if (key == stickKey) {
        return;
    }
    // The old direction is released before the new one is pressed, so the stick never holds two at
    // once.
    if (!stickKey.empty()) {
        Send(engine, SimCommand::Key(false, stickKey));
    }
    if (!key.empty()) {
        Send(engine, SimCommand::Key(true, key));
    }
    stickKey = key;
}
