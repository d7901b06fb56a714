/*
 * Gathers frame times while the window runs and boils them down to rates, medians and a JSON
 * report. FrameStarted marks where a frame's own work begins, and FramePresented closes the frame
 * and files its times under both the whole run and the scene shown. The raw times are kept, so
 * memory grows with the run, and percentiles are worked out only when asked for.
 */
#include "app/RunStats.h"

#include "platform/TextFile.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>

// The first frame has no predecessor to measure from, so it yields only the startup time.
// Unfocused frames still raise the frame counts but add no times, so a count can exceed the number
// of samples behind its rates.
void RunStats::FramePresented(Clock::time_point now, const std::string& scene, int frameCap, bool hadFocus) {
    FrameTimes& shown = scenes[scene];
    if (all.frames == 0) {
        firstFrameMs = SinceProcessStartMs();
    } else if (!hadFocus) {
        ++unfocusedFrames;
        unfocusedSeconds += std::chrono::duration<double>(now - last).count();
    } else {
        const double seconds = std::chrono::duration<double>(now - last).count();
        // Work runs from the later of the two marks, so a start mark older than the last present
        // cannot stretch it over the frame before. With the last present at 10 ms, the start at 16
        // and this present at 18, the frame took 8 ms and its work 2.
        const double work = std::chrono::duration<double>(now - std::max(started, last)).count();
        all.Add(seconds, work);
        shown.Add(seconds, work);
    }
    last = now;
    ++all.frames;
    ++shown.frames;
    // The latest cap wins if it changed while the scene was shown.
    shown.frameCap = frameCap;
}

void RunStats::FrameTimes::Add(double frameSeconds, double frameWork) {
    seconds.push_back(frameSeconds);
    work.push_back(frameWork);
}

// The median, so the frame that loads a board or builds a panel's text does not weigh on the figure.
double RunStats::FrameTimes::MedianWorkMs() const {
    if (work.empty()) {
        return 0;
    }
    // Works on a copy, because nth_element reorders its range and the samples must stay as they
    // are.
    std::vector<double> sorted = work;
    // For an even count this is the upper of the two middle values: four samples give index 2.
    const auto middle = sorted.begin() + static_cast<long>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle * 1000;
}

// Divides the frame count by the total time rather than averaging the rates, so long frames weigh
// by their length: 0.01 s and 0.03 s give 50, not 66.7.
double RunStats::FrameTimes::MeanRate(const std::vector<double>& times) {
    const double total = std::accumulate(times.begin(), times.end(), 0.0);
    return total > 0 ? static_cast<double>(times.size()) / total : 0;
}

double RunStats::FrameTimes::OnePercentLowRate(const std::vector<double>& times) {
    if (times.empty()) {
        return 0;
    }
    std::vector<double> sorted = times;
    // 200 samples give index 198, the second slowest. Up to 100 samples give the last index, so
    // the figure is then the single slowest frame.
    const size_t at = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(at), sorted.end());
    return sorted[at] > 0 ? 1 / sorted[at] : 0;
}

double RunStats::PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double RunStats::SinceProcessStartMs() const {
    std::string text;
    TextFile::Read("/proc/self/stat", &text);  // left empty where there is no such file
    const size_t close = text.rfind(')');  // the command name may hold spaces
    timespec boot{};
    if (close == std::string::npos || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) {
        return std::chrono::duration<double, std::milli>(Clock::now() - mainStart).count();
    }
    // Skips the parenthesis and the space after it, so the first word read is field 3. Splitting
    // from the start of the text would miscount when the command name holds spaces.
    std::istringstream fields(text.substr(close + 2));
    std::string skipped;
    for (int field = 3; field < 22; ++field) {  // up to the start time, field 22
        fields >> skipped;
    }
    unsigned long long startTicks = 0;
    fields >> startTicks;
    // The kernel gives the start in clock ticks since boot, so it is compared with the boot clock
    // and not with the steady clock. At 100 ticks a second, 5000 ticks are 50000 ms.
    const double startMs =
        static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    const double nowMs = static_cast<double>(boot.tv_sec) * 1000.0 + static_cast<double>(boot.tv_nsec) / 1e6;
    return nowMs - startMs;
}

// Work times get two decimals, since a frame's work can be a small fraction of a millisecond; the
// other measured figures get one.
std::string RunStats::Json(bool vsync) const {
    auto round1 = [](double v) { return std::round(v * 10) / 10; };
    auto round2 = [](double v) { return std::round(v * 100) / 100; };
    nlohmann::json perScene = nlohmann::json::object();
    for (const auto& [name, times] : scenes) {
        perScene[name] = {{"frames", times.frames},
                          {"fps", round1(times.MeanFps())},
                          {"fps1Low", round1(times.OnePercentLowFps())},
                          {"workMs", round2(times.MedianWorkMs())},
                          {"workFps", round1(times.MeanWorkFps())},
                          {"workFps1Low", round1(times.OnePercentLowWorkFps())},
                          {"frameCap", times.frameCap}};
    }
    return nlohmann::json{{"frames", all.frames},
                          {"fps", round1(MeanFps())},
                          {"fps1Low", round1(OnePercentLowFps())},
                          {"workMs", round2(all.MedianWorkMs())},
                          {"firstFrameMs", round1(firstFrameMs)},
                          {"peakRssMb", round1(PeakRssMb())},
                          {"vsync", vsync},
                          {"unfocusedFrames", unfocusedFrames},
                          {"unfocusedMs", round1(unfocusedSeconds * 1000)},
                          {"scenes", perScene}}
        .dump();
}
