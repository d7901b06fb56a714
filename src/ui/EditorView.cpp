#include "ui/EditorView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/LevelCheck.h"
#include "platform/CameraLens.h"
#include "platform/Quat.h"

namespace {
constexpr float kBoardW = LevelCheck::kWidth;
constexpr float kBoardH = LevelCheck::kHeight;
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
}  // namespace

EditorView::EditorView(Vec2 windowPx, float bottom, float top, float surfaceHeight)
    : window{std::max(windowPx.x, 1.0f), std::max(windowPx.y, 1.0f)},
      freeBottom(std::clamp(bottom, 0.0f, window.y - 1)),
      freeTop(std::clamp(top, freeBottom + 1, window.y)),
      surface(surfaceHeight),
      centre{kBoardW / 2, kBoardH / 2} {}

void EditorView::SetZoom(float value) {
    zoom = std::clamp(value, 1.0f, kMaxZoom);
    SetCentre(centre);
}

void EditorView::ZoomAt(float factor, Vec2 pixel) {
    const Vec2 before = BoardPoint(pixel);
    zoom = std::clamp(zoom * factor, 1.0f, kMaxZoom);
    const Vec2 after = BoardPoint(pixel);
    SetCentre({centre.x + before.x - after.x, centre.y + before.y - after.y});
}

void EditorView::Pan(Vec2 pixels) {
    const float perCell = PixelsPerCell();
    SetCentre({centre.x - pixels.x / perCell, centre.y - pixels.y / perCell});
}

// Zoomed in, the view keeps over the board; at the whole board it stays centred.
void EditorView::SetCentre(Vec2 point) {
    const float perCell = PixelsPerCell();
    const float halfW = window.x / 2 / perCell;
    const float halfH = (freeTop - freeBottom) / 2 / perCell;
    const auto keep = [](float value, float half, float size) {
        return half * 2 >= size ? size / 2 : std::clamp(value, half, size - half);
    };
    centre = {keep(point.x, halfW, kBoardW), keep(point.y, halfH, kBoardH)};
}

float EditorView::PixelsPerCell() const {
    const float fit =
        std::min(window.x / (kBoardW + 2 * kMargin), (freeTop - freeBottom) / (kBoardH + 2 * kMargin));
    return fit * zoom;
}

Transform EditorView::Camera() const {
    const float aspect = window.x / window.y;
    const float focal = window.y / 2 / std::tan(CameraLens::VerticalFovDeg(aspect) / kDegrees / 2);
    const float eyeAbove = focal / PixelsPerCell();  // how far above the surface the eye must be
    // The renderer steps the eye back by a share of the camera's height: the camera stands lower.
    const float cameraY = (surface + eyeAbove) / (1 + CameraLens::Narrowing(aspect) * CameraLens::kStepBack);
    const float shift = ((freeBottom + freeTop) / 2 - window.y / 2) / PixelsPerCell();
    Transform camera;
    camera.position = {centre.x, cameraY, centre.y - shift};
    camera.rotation = Quat::AngleAxis(90, {1, 0, 0});
    return camera;
}

Vec2 EditorView::BoardPoint(Vec2 pixel) const {
    const Vec2 mid{window.x / 2, (freeBottom + freeTop) / 2};
    const float perCell = PixelsPerCell();
    return {centre.x + (pixel.x - mid.x) / perCell, centre.y + (pixel.y - mid.y) / perCell};
}

std::optional<Cell> EditorView::CellAt(Vec2 pixel) const {
    if (pixel.y < freeBottom || pixel.y > freeTop) {
        return std::nullopt;
    }
    const Vec2 p = BoardPoint(pixel);
    const Cell cell{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
    if (cell.x < 0 || cell.y < 0 || cell.x >= LevelCheck::kWidth || cell.y >= LevelCheck::kHeight) {
        return std::nullopt;
    }
    return cell;
}

Vec2 EditorView::PixelOf(Vec2 point) const {
    const float perCell = PixelsPerCell();
    return {window.x / 2 + (point.x - centre.x) * perCell,
            (freeBottom + freeTop) / 2 + (point.y - centre.y) * perCell};
}
