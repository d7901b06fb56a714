#pragma once

#include "platform/CameraLens.h"
#include "platform/Transform.h"
#include "platform/Vec.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <optional>

// The camera's view and projection for one frame, without GL: y up, +x to the right of the screen when
// looking along +z, through the lens of `CameraLens` for the window's shape. Narrower than square the
// board fills the window's width while what rises off it toward the camera (a cutter thrown up by a
// death) stays over the board instead of swelling past the window's sides.
class ViewProjection {
public:
    static constexpr float kNear = 0.5f;
    static constexpr float kFar = 300;

    ViewProjection(const Transform& camera, int widthPx, int heightPx);

    // Window pixels (y grows upward) of a world point, or nullopt behind the camera.
    std::optional<Vec2> ToPixels(const Vec3& world) const;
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
