#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/AdSdk.h"

// A page without threads raises the callbacks itself, on its own thread, whenever the frames' time
// reaches them; everywhere else a worker thread raises them.
#ifndef VELNA_AD_WORKER
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define VELNA_AD_WORKER 0
#else
#define VELNA_AD_WORKER 1
#endif
#endif

class Engine;

// The ad SDK's offline stand-in. Its worker thread completes each load a short while after it was
// asked for and raises every callback. Time is the sum of the frames' real durations handed to
// `RunMainThreadActions`, which also waits until the worker has raised everything that fell due: a run
// with fixed frame times (`sim`) therefore sees every load complete in the same frame each time. Its
// own generator draws the delays and failures, so ads never disturb the game's random sequence.
//
// A full-screen ad shows as a placeholder that the running scene draws from `Presented`; it lasts
// `kShowSeconds`, and only one watched to the end earns its reward.
class OfflineAdSdk : public AdSdk {
public:
    static constexpr float kShowSeconds = 5;
    // Below the game-over panel's one-second retry, so a retry never replaces a load about to finish.
    static constexpr float kMinLoadSeconds = 0.3f;
    static constexpr float kMaxLoadSeconds = 0.9f;

    struct Presentation {
        bool showing = false;  // a full-screen ad covers the screen
        Format format = Format::Rewarded;
        float secondsLeft = 0;
        bool banner = false;  // a loaded banner shows at the top
    };

    // `enabled` false makes every load fail; otherwise each fails with `failureRate`.
    OfflineAdSdk(unsigned seed, bool enabled, double failureRate);
    ~OfflineAdSdk() override;
    OfflineAdSdk(const OfflineAdSdk&) = delete;
    OfflineAdSdk& operator=(const OfflineAdSdk&) = delete;

    // The engine's SDK when it is this stand-in, else null.
    static OfflineAdSdk* Of(const Engine& engine);

    void SetAppPausedWhileCovered(bool paused) override;
    void Initialize(Action onDone) override;
    bool IsEnabled() const override { return enabled; }
    AdId Load(Format format, const std::string& unitId, Callbacks callbacks) override;
    bool IsLoaded(AdId ad) const override;
    void Show(AdId ad, Action onReward) override;
    void Destroy(AdId ad) override;
    void RunOnMainThread(Action action) override;
    void RunMainThreadActions(float realSeconds) override;
    bool CoversScreen() const override;

    Presentation Presented() const;
    // The placeholder's close button: the ad ends without its reward.
    void CloseEarly();
    // Ends the ad on screen as if watched to the end; with none on screen, the newest rewarded ad
    // earns its reward at once.
    void GrantReward();
#if VELNA_AD_WORKER
    std::thread::id WorkerThread() const { return worker.get_id(); }
#endif

private:
    enum class State { Loading, Loaded, Failed, Shown };
    struct Ad {
        Format format;
        Callbacks callbacks;
        State state = State::Loading;
        double due = 0;
        bool fails = false;
    };
    struct Job {
        AdId ad = 0;
        Action run;
    };
    struct Showing {
        AdId ad = 0;
        Action onReward;
        float secondsLeft = 0;
    };

    // All of these expect the lock to be held.
    bool HasWork() const;
    std::optional<AdId> DueLoad() const;
    Job TakeWork();
    Job Complete(AdId id);
    void Post(AdId ad, const Action& action);
    void Finish(bool watched);
    void WaitUntilIdle(std::unique_lock<std::mutex>& lock);
    void RunJob(std::unique_lock<std::mutex>& lock);

#if VELNA_AD_WORKER
    void Work();
#endif
    void RunQueued();

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::map<AdId, Ad> ads;
    std::deque<Job> jobs;
    std::optional<Showing> showing;
    double clock = 0;
    AdId nextId = 1;
    bool busy = false;  // the worker is raising a callback, of `running` (0: of no ad)
    AdId running = 0;
    bool stopping = false;
    std::mt19937 random;
    std::uniform_real_distribution<double> delay{kMinLoadSeconds, kMaxLoadSeconds};
    std::uniform_real_distribution<double> chance{0, 1};
    const bool enabled;
    const double failureRate;

    std::mutex queueMutex;
    std::vector<Action> mainQueue;

#if VELNA_AD_WORKER
    std::thread worker;  // last, so it starts once everything it shares exists
#endif
};
