/*
 * Keeps a board point, `centre`, at the middle of the window's free part and derives everything
 * else from it and the zoom. `SetZoom`, `ZoomAt` and `Pan` all end in `SetCentre`, which holds the
 * view to the board. `Camera`, `BoardPoint` and `PixelOf` share the scale from `PixelsPerCell`, so
 * picking and drawing agree.
 */
#include "ui/EditorView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "board/LevelCheck.h"
#include "platform/CameraLens.h"
#include "platform/Quat.h"

namespace {
constexpr float kBoardW = LevelCheck::kWidth;
constexpr float kBoardH = LevelCheck::kHeight;
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

// The part of [0, size) from `from` on for `length`, at least a pixel.
std::pair<float, float> Span(float from, float length, float size) {
    // What lies before 0 is lost from the length too: from -20 for 100 in a size of 200 gives
    // start 0, length 80. The size must be at least 1, or the clamp's bounds cross.
    const float start = std::clamp(from, 0.0f, size - 1);
    return {start, std::clamp(from + length, start + 1, size) - start};
}

ScreenRect Within(const ScreenRect& r, Vec2 window) {
    const auto [x, w] = Span(r.min.x, r.size.x, window.x);
    const auto [y, h] = Span(r.min.y, r.size.y, window.y);
    return {{x, y}, {w, h}};
}
}  // namespace

EditorView::EditorView(Vec2 windowPx, const ScreenRect& shown, float surfaceHeight)
    : window{std::max(windowPx.x, 1.0f), std::max(windowPx.y, 1.0f)},
      free(Within(shown, window)),
      surface(surfaceHeight),
      centre{kBoardW / 2, kBoardH / 2} {}

void EditorView::SetZoom(float value) {
    zoom = std::clamp(value, 1.0f, kMaxZoom);
    // The old centre may lie too near an edge for the new zoom, so it is clamped again.
    SetCentre(centre);
}

void EditorView::ZoomAt(float factor, Vec2 pixel) {
    const Vec2 before = BoardPoint(pixel);
    zoom = std::clamp(zoom * factor, 1.0f, kMaxZoom);
    const Vec2 after = BoardPoint(pixel);
    // The centre moves by as much as the zoom shifted the point under the pixel; near the board's
    // edge the clamp wins and the point slides.
    SetCentre({centre.x + before.x - after.x, centre.y + before.y - after.y});
}

void EditorView::Pan(Vec2 pixels) {
    const float perCell = PixelsPerCell();
    SetCentre({centre.x - pixels.x / perCell, centre.y - pixels.y / perCell});
}

// Zoomed in, the view keeps over the board; at the whole board it stays centred.
void EditorView::SetCentre(Vec2 point) {
    const float perCell = PixelsPerCell();
    const float halfW = free.size.x / 2 / perCell;
    const float halfH = free.size.y / 2 / perCell;
    const auto keep = [](float value, float half, float size) {
        // With half a view of 5 cells on a side of 20, the centre runs from 5 to 15.
        return half * 2 >= size ? size / 2 : std::clamp(value, half, size - half);
    };
    centre = {keep(point.x, halfW, kBoardW), keep(point.y, halfH, kBoardH)};
}

float EditorView::PixelsPerCell() const {
    // The tighter axis decides, so the board and its margin fit both ways at zoom 1.
    const float fit = std::min(free.size.x / (kBoardW + 2 * kMargin), free.size.y / (kBoardH + 2 * kMargin));
    return fit * zoom;
}

Transform EditorView::Camera() const {
    const float aspect = window.x / window.y;
    // The lens's focal length in pixels: at 1000, an eye 20 units up sees a cell 50 pixels wide.
    const float focal = window.y / 2 / std::tan(CameraLens::VerticalFovDeg(aspect) / kDegrees / 2);
    const float eyeAbove = focal / PixelsPerCell();  // how far above the surface the eye must be
    // The renderer steps the eye back by a share of the camera's height: the camera stands lower.
    const float cameraY = (surface + eyeAbove) / (1 + CameraLens::Narrowing(aspect) * CameraLens::kStepBack);
    // The window's middle shows the board point that far from the free part's middle.
    const Vec2 shift = (Middle() - window * 0.5f) * (1 / PixelsPerCell());
    Transform camera;
    camera.position = {centre.x - shift.x, cameraY, centre.y - shift.y};
    camera.rotation = Quat::AngleAxis(90, {1, 0, 0});
    return camera;
}

Vec2 EditorView::BoardPoint(Vec2 pixel) const {
    const Vec2 mid = Middle();
    const float perCell = PixelsPerCell();
    return {centre.x + (pixel.x - mid.x) / perCell, centre.y + (pixel.y - mid.y) / perCell};
}

std::optional<Cell> EditorView::CellAt(Vec2 pixel) const {
    if (!free.Contains(pixel)) {
        return std::nullopt;
    }
    const Vec2 p = BoardPoint(pixel);
    // Rounding down matters left of the board: a cast would turn -0.5 into cell 0.
    const Cell cell{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
    if (cell.x < 0 || cell.y < 0 || cell.x >= LevelCheck::kWidth || cell.y >= LevelCheck::kHeight) {
        return std::nullopt;
    }
    return cell;
}

Vec2 EditorView::PixelOf(Vec2 point) const {
    const float perCell = PixelsPerCell();
    return Middle() + (point - centre) * perCell;
}
