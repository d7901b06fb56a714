#pragma once

#include <chrono>
#include <string>
#include <vector>

// Frame figures of a window run, printed with `--stats` as one JSON line.
class RunStats {
public:
    using Clock = std::chrono::steady_clock;

    // `mainStart` stands in for the process start where the kernel does not say.
    explicit RunStats(Clock::time_point mainStart) : mainStart(mainStart) {}

    // Call after each presented frame.
    void FramePresented(Clock::time_point now);
    std::string Json() const;

    long Frames() const { return frames; }
    double MeanFps() const;
    // The frame rate that 99 % of frames reach: one over the 99th percentile frame time.
    double OnePercentLowFps() const;
    double FirstFrameMs() const { return firstFrameMs; }
    static double PeakRssMb();
    // Milliseconds since the process began, as the kernel counts it, or since `mainStart`.
    double SinceProcessStartMs() const;

private:
    Clock::time_point mainStart;
    long frames = 0;
    double firstFrameMs = 0;
    Clock::time_point last;
    std::vector<double> frameSeconds;
};
