#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

// Frame figures of a window run, printed with `--stats` as one JSON line: the run's, and each screen's.
class RunStats {
public:
    using Clock = std::chrono::steady_clock;

    // `mainStart` stands in for the process start where the kernel does not say.
    explicit RunStats(Clock::time_point mainStartedAt) : mainStart(mainStartedAt) {}

    // Call as each frame begins, after any wait for the frame cap: from here to its present is the
    // frame's own work, what it costs whatever pace it is held to.
    void FrameStarted(Clock::time_point now) { started = now; }
    // Call after each presented frame, with the scene it showed, the frame cap it was held to (0: none)
    // and whether the window kept the focus since the frame before. The time since the frame before
    // counts for that scene; without the focus it counts apart, as the window then idles on purpose.
    void FramePresented(Clock::time_point now, const std::string& scene, int frameCap, bool hadFocus);
    // `vsync`: whether the frames waited for the display.
    std::string Json(bool vsync) const;

    long Frames() const { return all.frames; }
    long UnfocusedFrames() const { return unfocusedFrames; }
    double MeanFps() const { return all.MeanFps(); }
    // The frame rate that 99 % of frames reach: one over the 99th percentile frame time.
    double OnePercentLowFps() const { return all.OnePercentLowFps(); }
    double FirstFrameMs() const { return firstFrameMs; }
    static double PeakRssMb();
    // Milliseconds since the process began, as the kernel counts it, or since `mainStart`.
    double SinceProcessStartMs() const;

private:
    struct FrameTimes {
        long frames = 0;
        std::vector<double> seconds;  // between each frame and the one before, where there was one
        std::vector<double> work;  // seconds of each frame counted in `seconds`, from its start
        int frameCap = 0;

        double MeanFps() const { return MeanRate(seconds); }
        double OnePercentLowFps() const { return OnePercentLowRate(seconds); }
        // The rates the frames' own work would allow, without the wait for a frame cap.
        double MeanWorkFps() const { return MeanRate(work); }
        double OnePercentLowWorkFps() const { return OnePercentLowRate(work); }
        double MedianWorkMs() const;
        static double MeanRate(const std::vector<double>& times);
        static double OnePercentLowRate(const std::vector<double>& times);
        void Add(double frameSeconds, double frameWork);
    };

    Clock::time_point mainStart;
    double firstFrameMs = 0;
    long unfocusedFrames = 0;
    double unfocusedSeconds = 0;
    Clock::time_point last;
    Clock::time_point started;
    FrameTimes all;
    std::map<std::string, FrameTimes> scenes;
};
