#pragma once

#include "platform/Transform.h"
#include "platform/Vec.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <optional>

// The camera's view and projection for one frame, without GL: y up, +x to the right of the screen when
// looking along +z. Windows narrower than 16:9 widen the vertical field of view so the board keeps its
// width. Narrower than square, the view steps back along the camera's line of sight and takes a longer
// lens, so the board fills the window's width while what rises off it toward the camera (a cutter thrown up
// by a death) stays over the board instead of swelling past the window's sides.
class ViewProjection {
public:
    static constexpr float kVerticalFovDeg = 47;
    static constexpr float kMinHorizontalTan = 0.7730f;  // the horizontal extent of 47 degrees at 16:9
    static constexpr float kNarrowHorizontalTan = 0.32f;  // the board's width and a small margin, from afar
    static constexpr float kNarrowAspect = 0.75f;         // from 3:4 down the view is stepped back fully
    static constexpr float kStepBack = 1;                 // how far, in multiples of the eye's height
    static constexpr float kNear = 0.5f;
    static constexpr float kFar = 300;

    ViewProjection(const Transform& camera, int widthPx, int heightPx);

    // Window pixels (y grows upward) of a world point, or nullopt behind the camera.
    std::optional<Vec2> ToPixels(const Vec3& world) const;
    static float VerticalFovDeg(float aspect);
    // How far a window's shape steps the view back: 0 at square and wider, 1 from `kNarrowAspect` down.
    static float Narrowing(float aspect);
    // Whether a corner of the view looks past the square of ground of half-size `halfSize` around `centre`
    // at height `groundY`, so that the sky shows.
    bool SeesPast(const Vec3& centre, float halfSize) const;
    // How many pixels one world unit spans across the view at `world`'s distance; very many at or
    // behind the near plane.
    float PixelsPerUnitAt(const Vec3& world) const;

    const glm::mat4& View() const { return view; }
    const glm::mat4& ViewProj() const { return viewProj; }
    const glm::vec3& Eye() const { return eye; }
    const glm::vec3& Right() const { return right; }
    const glm::vec3& Up() const { return up; }

private:
    int width;
    int height;
    glm::vec3 eye;
    glm::vec3 right;
    glm::vec3 up;
    float focalPx;  // pixels per unit at a depth of one unit
    glm::mat4 view;
    glm::mat4 viewProj;
};
