/*
 * Decides whether frames are held back by the display's vsync, a clock cap or nothing: `For` fixes
 * the mode, `DisplayGave` adjusts it once the display has answered, and `Budget` turns the
 * resulting cap into seconds.
 */
#include "app/FramePacing.h"

#include "app/PlayOptions.h"

namespace {
constexpr double kEarlyShare = 0.1;  // of a frame's budget
}  // namespace

FramePacing FramePacing::For(const PlayOptions& options) {
    const bool paced = options.stats || !options.FixedStep();
    return {paced, paced && options.vsync};
}

void FramePacing::DisplayGave(bool vsyncTook, int refreshHz) {
    displayCap = vsync && !vsyncTook ? (refreshHz > 0 ? refreshHz : kUsualRefresh) : 0;
}

int FramePacing::Cap(int targetFrameRate) const {
    if (!paced) {
        return 0;
    }
    return targetFrameRate > 0 ? targetFrameRate : displayCap;
}

FramePacing::Seconds FramePacing::Budget(int targetFrameRate) const {
    const int cap = Cap(targetFrameRate);
    return Seconds(cap > 0 ? 1.0 / cap : 0.0);
}

bool FramePacing::Due(Seconds sinceShown, int targetFrameRate) {
    // At a cap of 30 a frame is due from 0.9 / 30 = 30 ms on, not 33.3.
    return targetFrameRate <= 0 || sinceShown.count() >= (1 - kEarlyShare) / targetFrameRate;
}
