/*
 * Turns ad requests into callbacks raised one at a time, in a fixed order. A load waits in `ads`
 * until the frame clock reaches its due time; other events go through `Post` into `jobs`. `Work`,
 * or `WaitUntilIdle` in a build without the worker, has `RunJob` take the next item and run it
 * with `mutex` released, so a callback can call `Load` or `Show` itself. `RunMainThreadActions`
 * moves the time on, and `changed` wakes the threads that wait on the shared state.
 */
#include "services/OfflineAdSdk.h"

#include <algorithm>

#include "platform/Engine.h"

OfflineAdSdk::OfflineAdSdk(unsigned seed, bool adsEnabled, double rate)
    : random(seed), enabled(adsEnabled), failureRate(rate)
#if VELNA_AD_WORKER
    , worker([this] { Work(); })
#endif
{
}

OfflineAdSdk::~OfflineAdSdk() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;  // pending loads and callbacks are dropped
        jobs.clear();
        ads.clear();
    }
    changed.notify_all();
#if VELNA_AD_WORKER
    worker.join();
#endif
}

OfflineAdSdk* OfflineAdSdk::Of(const Engine& engine) {
    return dynamic_cast<OfflineAdSdk*>(engine.GetAds());
}

void OfflineAdSdk::SetAppPausedWhileCovered(bool /*paused*/) {}  // the frames stop for no ad here

void OfflineAdSdk::Initialize(Action onDone) {
    const std::lock_guard lock(mutex);
    // Id 0 belongs to no ad, as `nextId` starts at 1, so destroying an ad leaves this job queued.
    Post(0, onDone);
    changed.notify_all();
}

AdSdk::AdId OfflineAdSdk::Load(Format format, const std::string& /*unitId*/, Callbacks callbacks) {
    const std::lock_guard lock(mutex);
    const double wait = delay(random);
    const bool fails = !enabled || chance(random) < failureRate;
    const AdId id = nextId++;
    // No thread needs waking: the due time lies about 0.3 seconds or more after `clock`, so the
    // load cannot fall due before `RunMainThreadActions` moves the time on.
    ads.emplace(id, Ad{format, std::move(callbacks), State::Loading, clock + wait, fails});
    return id;
}

bool OfflineAdSdk::IsLoaded(AdId ad) const {
    const std::lock_guard lock(mutex);
    const auto it = ads.find(ad);
    return it != ads.end() && it->second.state == State::Loaded;
}

void OfflineAdSdk::Show(AdId id, Action onReward) {
    const std::lock_guard lock(mutex);
    const auto it = ads.find(id);
    if (it == ads.end() || it->second.format == Format::Banner) {
        return;
    }
    Ad& ad = it->second;
    // An ad shows once: its state is `Shown` from then on, so a second call ends in
    // onFailedToShow, as does a call during another ad.
    if (ad.state != State::Loaded || showing) {
        Post(id, ad.callbacks.onFailedToShow);
    } else {
        ad.state = State::Shown;
        showing = Showing{id, std::move(onReward), kShowSeconds};
        Post(id, ad.callbacks.onOpening);
    }
    changed.notify_all();
}

void OfflineAdSdk::Destroy(AdId ad) {
    std::unique_lock lock(mutex);
    ads.erase(ad);
    std::erase_if(jobs, [ad](const Job& job) { return job.ad == ad; });
    if (showing && showing->ad == ad) {
        showing.reset();
    }
#if VELNA_AD_WORKER
    // The worker may still be inside a callback of this ad, whose job has already left `jobs`;
    // after the wait none is running. A call from within a callback must skip it, or the worker
    // would wait for itself.
    if (std::this_thread::get_id() != worker.get_id()) {
        changed.wait(lock, [this, ad] { return !busy || running != ad; });
    }
#endif
}

void OfflineAdSdk::RunOnMainThread(Action action) {
    const std::lock_guard lock(queueMutex);
    mainQueue.push_back(std::move(action));
}

void OfflineAdSdk::RunMainThreadActions(float realSeconds) {
    {
        std::unique_lock lock(mutex);
        clock += realSeconds;
        if (showing) {
            showing->secondsLeft -= realSeconds;
            // With frames of 1.5 seconds, the 5 seconds go to 3.5, 2, 0.5 and -1, so the ad ends
            // in the fourth frame.
            if (showing->secondsLeft <= 0) {
                Finish(true);
            }
        }
        changed.notify_all();
        WaitUntilIdle(lock);
    }
    // Runs last and without `mutex`, so actions that the callbacks have just queued still run in
    // this frame.
    RunQueued();
}

bool OfflineAdSdk::CoversScreen() const {
    const std::lock_guard lock(mutex);
    return showing.has_value();
}

OfflineAdSdk::Presentation OfflineAdSdk::Presented() const {
    const std::lock_guard lock(mutex);
    Presentation p;
    p.banner = std::any_of(ads.begin(), ads.end(), [](const auto& entry) {
        return entry.second.format == Format::Banner && entry.second.state == State::Loaded;
    });
    if (showing) {
        p.showing = true;
        p.format = ads.at(showing->ad).format;
        p.secondsLeft = std::max(showing->secondsLeft, 0.0f);
    }
    return p;
}

void OfflineAdSdk::CloseEarly() {
    const std::lock_guard lock(mutex);
    if (showing) {
        Finish(false);
        changed.notify_all();
    }
}

void OfflineAdSdk::GrantReward() {
    const std::lock_guard lock(mutex);
    if (showing) {
        Finish(true);
    } else {
        // Ids rise with each load, so the first match from the back is the newest. Its state is
        // not checked: even an ad still loading earns the reward.
        const auto newest = std::find_if(ads.rbegin(), ads.rend(), [](const auto& entry) {
            return entry.second.format == Format::Rewarded;
        });
        if (newest != ads.rend()) {
            Post(newest->first, newest->second.callbacks.onEarnedReward);
        }
    }
    changed.notify_all();
}

bool OfflineAdSdk::HasWork() const {
    return !jobs.empty() || DueLoad().has_value();
}

// The loading ad that is due first; ties go to the one asked for first.
std::optional<AdSdk::AdId> OfflineAdSdk::DueLoad() const {
    std::optional<AdId> first;
    for (const auto& [id, ad] : ads) {
        if (ad.state == State::Loading && ad.due <= clock && (!first || ad.due < ads.at(*first).due)) {
            first = id;
        }
    }
    return first;
}

OfflineAdSdk::Job OfflineAdSdk::TakeWork() {
    if (!jobs.empty()) {
        Job job = std::move(jobs.front());
        jobs.pop_front();
        return job;
    }
    // Needs `HasWork` to be true: with `jobs` empty, a due load then exists. Posted jobs go before
    // loads.
    return Complete(*DueLoad());
}

OfflineAdSdk::Job OfflineAdSdk::Complete(AdId id) {
    Ad& ad = ads.at(id);
    ad.state = ad.fails ? State::Failed : State::Loaded;
    if (ad.fails) {
        const auto failed = ad.callbacks.onFailedToLoad;
        const std::string error = enabled ? "no fill" : "ads are off";
        return {id, failed ? Action([failed, error] { failed(error); }) : Action()};
    }
    return {id, ad.callbacks.onLoaded};
}

void OfflineAdSdk::Post(AdId ad, const Action& action) {
    if (action) {
        jobs.push_back({ad, action});
    }
}

// The ad on screen ends: watched to the end, a rewarded format earns its reward before it closes.
void OfflineAdSdk::Finish(bool watched) {
    const Showing ended = *std::exchange(showing, std::nullopt);
    // The ad is still in `ads`, because `Destroy` clears `showing` together with its ad.
    const Ad& ad = ads.at(ended.ad);
    if (watched && ad.format != Format::Interstitial) {
        Post(ended.ad, ad.callbacks.onEarnedReward);
        Post(ended.ad, ended.onReward);
    }
    Post(ended.ad, ad.callbacks.onClosed);
}

void OfflineAdSdk::WaitUntilIdle(std::unique_lock<std::mutex>& lock) {
#if VELNA_AD_WORKER
    changed.wait(lock, [this] { return stopping || (!busy && !HasWork()); });
#else
    // A callback that ends up here again (one raised from within another) leaves the rest to its caller.
    while (!stopping && !busy && HasWork()) {
        RunJob(lock);
    }
#endif
}

// Raises one due callback with the lock released, as the SDK's own thread would.
void OfflineAdSdk::RunJob(std::unique_lock<std::mutex>& lock) {
    Job job = TakeWork();
    // Set before the lock is released, so that `Destroy` and `WaitUntilIdle` can see a callback in
    // progress.
    busy = true;
    running = job.ad;
    lock.unlock();
    if (job.run) {
        job.run();
    }
    lock.lock();
    busy = false;
    changed.notify_all();
}

#if VELNA_AD_WORKER
void OfflineAdSdk::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || HasWork(); });
        if (stopping) {
            return;
        }
        RunJob(lock);
    }
}
#endif

void OfflineAdSdk::RunQueued() {
    std::vector<Action> actions;
    {
        const std::lock_guard lock(queueMutex);
        // Swapped out so the actions run without `queueMutex`: one that queues another does not
        // deadlock, and the new one waits for a later call.
        actions.swap(mainQueue);
    }
    for (const Action& action : actions) {
        action();
    }
}
