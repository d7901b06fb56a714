#pragma once

#include <chrono>

struct PlayOptions;

// How a window keeps its frames in time: the display's vsync, and the frame cap a screen asks for
// through `Time::targetFrameRate` (level select's 30; a board leaves the pace to the display).
class FramePacing {
public:
    using Seconds = std::chrono::duration<double>;

    static constexpr int kUsualRefresh = 60;  // for a display that does not say its rate

    // Play keeps the player's pace: vsync unless --no-vsync, and the screen's cap. A scripted run or a
    // picture goes as fast as the machine can, unless --stats asks what a player gets.
    static FramePacing For(const PlayOptions& options);

    bool WantsVsync() const { return vsync; }
    // What the display gave: where the swaps cannot wait for it (no swap control), the clock holds the
    // frames to its refresh rate instead, so a board still runs at the display's rate and no faster.
    void DisplayGave(bool vsyncTook, int refreshHz);
    // The cap in force under `targetFrameRate`, in frames a second; 0 when nothing but the display holds
    // the frames back.
    int Cap(int targetFrameRate) const;
    // The shortest frame under that cap; zero for none.
    Seconds Budget(int targetFrameRate) const;

    // For a host that shows the display's frames or skips them (a browser's animation frames): whether
    // a frame `sinceShown` after the last one shown is due. A little early counts, so the display's
    // own jitter does not skip a second frame.
    static bool Due(Seconds sinceShown, int targetFrameRate);

private:
    FramePacing(bool isPaced, bool hasVsync) : paced(isPaced), vsync(hasVsync) {}

    bool paced;
    bool vsync;
    int displayCap = 0;
};
