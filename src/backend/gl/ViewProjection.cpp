/*
 * Builds one frame's view and projection matrices from the camera's transform and the window size,
 * then answers questions about points in the world. The constructor derives the eye, the axes, the
 * focal length and both matrices once; the queries only read them, so a moved camera or resized
 * window needs a new object.
 */
#include "backend/gl/ViewProjection.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace {
glm::vec3 ToGlm(const Vec3& v) {
    return {v.x, v.y, v.z};
}
}  // namespace

// Sizes below 1 are raised to 1, so the aspect ratio stays finite and above zero even for an empty
// window.
ViewProjection::ViewProjection(const Transform& camera, int widthPx, int heightPx)
    : width(std::max(widthPx, 1)), height(std::max(heightPx, 1)) {
    const glm::vec3 forward = ToGlm(camera.rotation.Rotate({0, 0, 1}));
    up = ToGlm(camera.rotation.Rotate({0, 1, 0}));
    right = ToGlm(camera.rotation.Rotate({1, 0, 0}));
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float stepBack = CameraLens::StepBack(aspect, camera.position.y);
    // The eye moves back along the view direction by what the lens asks for this aspect, so it can
    // differ from the camera's own position. The view matrix and SeesPast both start from this
    // moved eye.
    eye = ToGlm(camera.position) - forward * stepBack;
    const float fov = glm::radians(CameraLens::VerticalFovDeg(aspect));
    // Half the height over the tangent of half the angle: a window 1000 high with a 90 degree
    // field gives 500 pixels per unit at depth 1.
    focalPx = static_cast<float>(height) * 0.5f / std::tan(fov * 0.5f);
    view = glm::lookAtLH(eye, eye + forward, up);
    const glm::mat4 projection = glm::perspectiveLH_NO(fov, aspect, kNear, kFar);
    viewProj = projection * view;
}

std::optional<Vec2> ViewProjection::ToPixels(const Vec3& world) const {
    const glm::vec4 clip = viewProj * glm::vec4(ToGlm(world), 1);
    // In this projection w is the depth ahead of the eye. Dividing by zero or a negative w would
    // fail or mirror the point into view.
    if (clip.w <= 0) {
        return std::nullopt;
    }
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    return Vec2{(ndcX * 0.5f + 0.5f) * static_cast<float>(width),
                (ndcY * 0.5f + 0.5f) * static_cast<float>(height)};
}

float ViewProjection::PixelsPerUnitAt(const Vec3& world) const {
    const float depth = (view * glm::vec4(ToGlm(world), 1)).z;  // left-handed: ahead is +z
    // With a focal length of 500, depth 5 gives 100 pixels per unit. The floor at kNear caps the
    // result at 1000 there and keeps the divisor positive.
    return focalPx / std::max(depth, kNear);
}

// Casts a ray from the eye through each corner of the view and tests where it meets the horizontal
// plane at centre.y. One corner outside the square is enough for true.
bool ViewProjection::SeesPast(const Vec3& centre, float halfSize) const {
    const glm::mat4 inverse = glm::inverse(viewProj);
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            // A depth of 1 is the far plane in clip space; dividing by w below gives the world
            // point.
            const glm::vec4 far = inverse * glm::vec4(x, y, 1, 1);
            const glm::vec3 dir = glm::vec3(far) / far.w - eye;
            // A level or rising ray never comes down to the ground, and leaving here also keeps
            // dir.y from being zero in the division below.
            if (dir.y >= 0) {
                return true;
            }
            // From an eye at height 10 over ground at 0, a dir.y of -5 gives t = 2.
            const float t = (centre.y - eye.y) / dir.y;
            const glm::vec3 hit = eye + dir * t;
            if (std::fabs(hit.x - centre.x) > halfSize || std::fabs(hit.z - centre.z) > halfSize) {
                return true;
            }
        }
    }
    return false;
}
