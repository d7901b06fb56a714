#pragma once

#include "platform/AdSdk.h"
#include "platform/Analytics.h"
#include "platform/AppServices.h"
#include "platform/Assets.h"
#include "platform/AudioDevice.h"
#include "platform/GamesServices.h"
#include "platform/Input.h"
#include "platform/NotificationScheduler.h"
#include "platform/PlayState.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Owns the running scene, the scene registry and the platform services, and runs one frame at a time:
// ticks, fixed physics steps with trigger tests, timed sequences, deferred destroys, then a scene change.
// Rendering and the overlay pass belong to the window backend, after Step. Each engine holds the state
// of its own game: a new engine's is in play from its making, and its own is in play while it steps,
// starts a scene or goes.
class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    PlayState& State() { return state; }
    // The engine whose game is in play; null outside any engine's game.
    static Engine* InPlay() { return PlayState::Current().Get<Owner>().engine; }

    Prefs prefs;
    Assets assets;
    Input input;

    AudioDevice& Audio() { return *audio; }
    const AudioDevice& Audio() const { return *audio; }
    void SetAudio(std::unique_ptr<AudioDevice> device) { audio = std::move(device); }
    // Services may be absent; callers then do nothing.
    Analytics* GetAnalytics() const { return analytics.get(); }
    AppServices* GetApp() const { return app.get(); }
    AdSdk* GetAds() const { return ads.get(); }
    GamesServices* GetGamesServices() const { return games.get(); }
    NotificationScheduler* GetNotifications() const { return notifications.get(); }
    void SetAnalytics(std::unique_ptr<Analytics> service) { analytics = std::move(service); }
    void SetApp(std::unique_ptr<AppServices> service) { app = std::move(service); }
    void SetAds(std::unique_ptr<AdSdk> service) { ads = std::move(service); }
    void SetGamesServices(std::unique_ptr<GamesServices> service) { games = std::move(service); }
    void SetNotifications(std::unique_ptr<NotificationScheduler> service) { notifications = std::move(service); }

    void RegisterScene(const std::string& name, SceneBuilder builder);
    // Replaces the running scene at once; false for an unknown name.
    bool StartScene(const std::string& name);
    // Replaces the running scene at the end of the current frame.
    void LoadScene(const std::string& name) { pendingScene = name; }
    Scene* ActiveScene() const { return scene.get(); }
    // The object moves into every scene loaded after this one.
    void KeepAcrossLoads(GameObject& object);

    void Step(float realSeconds);

private:
    static constexpr int kMaxPhysicsSteps = 16;

    struct Owner {
        Engine* engine = nullptr;
    };
    // Tells the state whose it is; again on every step and scene, as a cleared state forgets it.
    void Own() { state.Get<Owner>().engine = this; }

    void RunPhysics();
    // Moves a kept object, with its children, out of the running scene.
    void Carry(GameObject& object, Scene& next);

    PlayState state;  // first, so everything else goes while it is still there
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<AppServices> app;
    std::unique_ptr<AdSdk> ads;
    std::unique_ptr<GamesServices> games;
    std::unique_ptr<NotificationScheduler> notifications;

    std::map<std::string, SceneBuilder> builders;
    std::unique_ptr<Scene> scene;
    std::optional<std::string> pendingScene;
    std::vector<ObjectRef> persistent;
    float physicsTime = 0;
};
