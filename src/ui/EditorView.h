#pragma once

#include <optional>

#include "board/Cell.h"
#include "platform/Transform.h"
#include "platform/UiLayout.h"
#include "platform/Vec.h"

// The editor's camera straight over the board: the whole board fits the part of the window the bars
// leave free, the wheel or a pinch zooms in, a drag pans. It maps window pixels back onto board cells
// through the same lens the renderer draws with.
class EditorView {
public:
    static constexpr float kMaxZoom = 4;
    static constexpr float kMargin = 1.5f;  // board cells of land kept in view around the board

    // The part of the window, in pixels with y up, that shows the board, and the height of the surface
    // under the pointer.
    EditorView(Vec2 window, const ScreenRect& free, float surfaceHeight);

    float Zoom() const { return zoom; }
    void SetZoom(float value);
    // Zooms by `factor` keeping the board point under `pixel` where it is.
    void ZoomAt(float factor, Vec2 pixel);
    // Moves the board with a drag of `pixels`.
    void Pan(Vec2 pixels);
    Vec2 Centre() const { return centre; }
    void SetCentre(Vec2 boardPoint);

    // The camera's place and turn for the renderer.
    Transform Camera() const;
    // The board point (x, z) under a window pixel, and its cell; nullopt off the board.
    Vec2 BoardPoint(Vec2 pixel) const;
    std::optional<Cell> CellAt(Vec2 pixel) const;
    // The window pixel over a board point, for laying markers out.
    Vec2 PixelOf(Vec2 boardPoint) const;
    // Window pixels one board cell spans.
    float PixelsPerCell() const;
    // The part of the window that shows the board, kept inside the window.
    const ScreenRect& Free() const { return free; }

private:
    Vec2 Middle() const { return free.min + free.size * 0.5f; }

    Vec2 window;
    ScreenRect free;
    float surface;
    float zoom = 1;
    Vec2 centre;
};
