#include "backend/web/WebInput.h"

#include "backend/web/WebPage.h"
#include "platform/Engine.h"
#include "ui/EditorScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace {
constexpr double kStickDeadZone = 0.5;
constexpr std::array<const char*, WebInput::kPadKeyCount> kPadKeyNames{
    "up", "down", "left", "right", "enter", "escape", "pause", "backtab", "tab"};
// The standard mapping's buttons: A, B, the shoulders, back, start, and the d-pad.
enum PadButton {
    kA = 0,
    kB = 1,
    kLeftShoulder = 4,
    kRightShoulder = 5,
    kBack = 8,
    kStart = 9,
    kUp = 12,
    kDown = 13,
    kLeft = 14,
    kRight = 15
};

bool Button(const EmscriptenGamepadEvent& pad, int index) {
    return index < pad.numButtons && pad.digitalButton[index];
}

double Axis(const EmscriptenGamepadEvent& pad, int index) {
    return index < pad.numAxes ? pad.axis[index] : 0;
}

// Which of kPadKeyNames one gamepad holds; the stick counts for its stronger direction only.
std::array<bool, WebInput::kPadKeyCount> PadKeys(const EmscriptenGamepadEvent& pad) {
    const double x = Axis(pad, 0);
    const double y = Axis(pad, 1);  // grows downward
    const bool stick = std::abs(x) >= kStickDeadZone || std::abs(y) >= kStickDeadZone;
    const bool across = std::abs(x) >= std::abs(y);
    return {Button(pad, kUp) || (stick && !across && y < 0),
            Button(pad, kDown) || (stick && !across && y > 0),
            Button(pad, kLeft) || (stick && across && x < 0),
            Button(pad, kRight) || (stick && across && x > 0),
            Button(pad, kA),
            Button(pad, kB) || Button(pad, kBack),
            Button(pad, kStart),
            Button(pad, kLeftShoulder),
            Button(pad, kRightShoulder)};
}
}  // namespace

bool WebInput::TypesText(const EmscriptenKeyboardEvent& event) {
    // A character's key value is that one character (up to four UTF-8 bytes); a named key's is a word.
    const std::string key = event.key;
    const bool one = !key.empty() && key.size() <= 4 &&
                     std::all_of(key.begin() + 1, key.end(), [](char c) { return (c & 0xC0) == 0x80; });
    return one && !event.ctrlKey && !event.metaKey && !event.altKey;
}

std::string WebInput::KeyName(const std::string& code) {
    static const std::map<std::string, std::string> kKeys{
        {"ArrowUp", "up"},     {"KeyW", "up"},       {"ArrowDown", "down"},    {"KeyS", "down"},
        {"ArrowLeft", "left"}, {"KeyA", "left"},     {"ArrowRight", "right"},  {"KeyD", "right"},
        {"Escape", "escape"},  {"KeyP", "pause"},    {"Enter", "enter"},       {"NumpadEnter", "enter"},
        {"Space", "enter"},    {"PageUp", "pageup"}, {"PageDown", "pagedown"}, {"Backspace", "backspace"},
    };
    const auto it = kKeys.find(code);
    return it == kKeys.end() ? EditorKeyName(code) : it->second;
}

// The level editor's tool keys go by their letter or digit ("KeyB", "Digit1"), wherever the layout puts it.
std::string WebInput::EditorKeyName(const std::string& code) {
    std::string name;
    if (code.size() == 4 && code.rfind("Key", 0) == 0) {
        name = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(code[3]))));
    } else if (code.size() == 6 && code.rfind("Digit", 0) == 0) {
        name = code.substr(5);
    }
    return EditorScreen::IsToolKey(name) ? name : std::string();
}

void WebInput::Listen(const char* canvas, const char* stage) {
    // Keys only while the canvas has the focus: the page's buttons and links keep theirs.
    emscripten_set_keydown_callback(canvas, this, true, &OnKey);
    emscripten_set_keyup_callback(canvas, this, true, &OnKey);
    emscripten_set_blur_callback(canvas, this, true, &OnBlur);
    emscripten_set_mousedown_callback(canvas, this, true, &OnMouse);
    emscripten_set_mousemove_callback(canvas, this, true, &OnMouse);
    // A release outside the canvas still ends the drag.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnMouse);
    emscripten_set_wheel_callback(canvas, this, true, &OnWheel);
    // A swipe may start anywhere on the stage, the safe-area margins around the canvas too.
    emscripten_set_touchstart_callback(stage, this, true, &OnTouch);
    emscripten_set_touchmove_callback(stage, this, true, &OnTouch);
    emscripten_set_touchend_callback(stage, this, true, &OnTouch);
    emscripten_set_touchcancel_callback(stage, this, true, &OnTouch);
}

void WebInput::SetScale(const Vec2& drawableSize, double pixelRatio) {
    drawable = drawableSize;
    ratio = pixelRatio;
}

Vec2 WebInput::ToPixels(float x, float y) const {
    const auto r = static_cast<float>(ratio);
    return {x * r, drawable.y - y * r};
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    if (input.engine.input.TextEntry() && TypesText(*event)) {
        if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
            input.engine.input.TypeText(event->key);
        }
        return true;
    }
    const std::string name = KeyName(event->code);
    if (name.empty()) {
        return false;  // the page keeps its own keys
    }
    const bool repeats =
        input.engine.input.TextEntry() && (name == "backspace" || name == "left" || name == "right");
    if (!event->repeat || repeats) {
        if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
            input.keysDownAs[event->code] = name;
            input.engine.input.PressKey(name);
        } else if (input.keysDownAs.erase(event->code) > 0) {
            input.engine.input.ReleaseKey(name);
        }
    }
    return true;  // no scrolling the page with the arrows
}

EM_BOOL WebInput::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    for (const auto& [code, name] : input.keysDownAs) {
        input.engine.input.ReleaseKey(name);
    }
    input.keysDownAs.clear();
    return false;
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const bool wasDown = input.pointerDown;
    // Releases are heard on the whole window, so every mouse event is placed from the window's corner.
    const Vec2 corner = WebPage::CanvasCorner();
    input.pointer = input.ToPixels(static_cast<float>(event->clientX) - corner.x,
                                   static_cast<float>(event->clientY) - corner.y);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return false;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        input.pointerDown = true;
        input.pointers.Press(input.engine, PointerRouter::kMouseTouch, input.pointer, input.drawable);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && wasDown) {
        input.pointers.Move(input.engine, PointerRouter::kMouseTouch, input.pointer);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && wasDown) {
        input.pointerDown = false;
        input.pointers.Release(input.engine, PointerRouter::kMouseTouch, input.pointer, input.drawable);
    }
    return true;
}

EM_BOOL WebInput::OnWheel(int, const EmscriptenWheelEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    if (event->deltaY == 0) {
        return false;
    }
    const std::string name = event->deltaY < 0 ? "wheelup" : "wheeldown";  // a notch goes down and up at once
    input.engine.input.PointAt(input.pointer);  // heard last on a mouse move over the canvas
    input.engine.input.PressKey(name);
    input.engine.input.ReleaseKey(name);
    return true;
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const Vec2 corner = WebPage::CanvasCorner();  // heard on the stage, placed on the canvas
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) {
            continue;
        }
        const int id = input.pointers.FingerId(touch.identifier);
        const Vec2 at = input.ToPixels(static_cast<float>(touch.clientX) - corner.x,
                                       static_cast<float>(touch.clientY) - corner.y);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            input.pointers.Press(input.engine, id, at, input.drawable);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            input.pointers.Move(input.engine, id, at);
        } else {
            input.pointers.Release(input.engine, id, at, input.drawable);
            input.pointers.ForgetFinger(touch.identifier);
        }
    }
    return true;  // no emulated mouse events after the touches, and no scrolling the page
}

void WebInput::PollGamepads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    std::array<bool, kPadKeyCount> held{};
    for (int i = 0; i < emscripten_get_num_gamepads(); ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected) {
            const auto keys = PadKeys(pad);
            for (size_t k = 0; k < held.size(); ++k) {
                held[k] = held[k] || keys[k];
            }
        }
    }
    for (size_t k = 0; k < held.size(); ++k) {
        SetKey(kPadKeyNames[k], held[k], padHeld[k]);
    }
}

void WebInput::SetKey(const std::string& name, bool down, bool& held) {
    if (down != held) {
        down ? engine.input.PressKey(name) : engine.input.ReleaseKey(name);
        held = down;
    }
}
