#pragma once

// GLSL sources of the 2D layer, without a version line (the host puts its own in front). Both
// programs read the same vertex layout, so one buffer serves them.
namespace UiShaders {
extern const char* const kVertex;
extern const char* const kShapeFragment;
extern const char* const kTextFragment;
}  // namespace UiShaders
