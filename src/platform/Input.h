#pragma once

#include "platform/ObjectRef.h"
#include "platform/Vec.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    Phase phase = Phase::Began;
    Vec2 position;  // pixels, y grows upward
};

// This frame's input: touches, keys by name ("up", "down", "left", "right", "escape") and pointer presses
// on widgets. The window backend or the simulation script feeds it before the frame; EndFrame ages it.
// Touches lists each phase a finger went through this frame, in order, so a quick click that goes down
// and up within one frame is seen going down where it did; a finger held without news is stationary.
class Input {
public:
    void BeginTouch(int id, Vec2 position);
    void MoveTouch(int id, Vec2 position);
    void EndTouch(int id, Vec2 position);
    void PressKey(const std::string& name);
    void ReleaseKey(const std::string& name);
    void PressWidget(ObjectRef widget) { pressedWidgets.push_back(widget); }
    // Text typed this frame, UTF-8, as the host's keyboard or a script gave it.
    void TypeText(const std::string& utf8) { typed += utf8; }
    const std::string& TypedText() const { return typed; }
    // While a text field takes typing the hosts give printable keys as text only, so a letter typed into
    // a name moves no focus and presses nothing.
    void SetTextEntry(bool on) { textEntry = on; }
    bool TextEntry() const { return textEntry; }

    // Where the mouse pointer last was over the window (none on a touch screen): what the wheel works on.
    void PointAt(Vec2 position) { pointer = position; }
    const std::optional<Vec2>& Pointer() const { return pointer; }

    const std::vector<Touch>& Touches() const { return touches; }
    bool GetKeyDown(const std::string& name) const { return keysDown.contains(name); }
    bool GetKeyUp(const std::string& name) const { return keysUp.contains(name); }
    bool GetKey(const std::string& name) const { return keysHeld.contains(name); }
    const std::vector<ObjectRef>& PressedWidgets() const { return pressedWidgets; }
    // Whether anything came in this frame: a key went down or up, a finger changed, a widget was pressed.
    bool HasNews() const;

    // Window pixels per reference pixel of the UI canvas, so a drag can be measured on the canvas; the
    // host keeps it up to date with its window's size.
    void SetPixelsPerUnit(float scale) { pixelsPerUnit = scale; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // The window's size in pixels, for what lays itself out to the window's shape (the level grid).
    void SetWindowSize(const Vec2& size) { windowSize = size; }
    const Vec2& WindowSize() const { return windowSize; }

    // Keeps this frame's key presses, touches and widget presses from the game, for something that
    // covers it (a full-screen advertisement), which reads its keys through `CoverKeyDown`.
    void Withhold();
    bool CoverKeyDown(const std::string& name) const { return withheld.contains(name); }

    // Keeps each finger still down as one stationary touch and forgets this frame's key edges.
    void EndFrame();

private:
    // Where the finger's newest entry is listed, while the finger is down.
    std::optional<size_t> LiveEntry(int id) const;
    void Report(size_t latest, Touch::Phase phase, Vec2 position);

    std::vector<Touch> touches;
    std::set<std::string> keysDown;
    std::set<std::string> keysUp;
    std::set<std::string> keysHeld;
    std::vector<ObjectRef> pressedWidgets;
    std::set<std::string> withheld;
    std::string typed;
    bool textEntry = false;
    float pixelsPerUnit = 1;
    Vec2 windowSize{1280, 720};
    std::optional<Vec2> pointer;
};
