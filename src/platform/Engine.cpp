/*
 * Runs the game frame by frame and switches scenes. Step puts the engine's state in play, serves
 * the ads, runs the scene, and only then carries out a change requested through LoadScene, so that
 * request does not destroy a scene in the middle of its ticks. StartScene makes the next scene
 * beside the old one, because kept objects move straight from one to the other.
 */
#include "platform/Engine.h"

#include "platform/Log.h"
#include "platform/Time.h"

#include <algorithm>

Engine::Engine() : audio(std::make_unique<RecordingAudioDevice>()) {
    state.MakeCurrent();
    Own();
}

Engine::~Engine() {
    // The scene is reset inside this scope; left to member destruction, it would go after the
    // scope had closed.
    const PlayState::Scope inside(state);
    scene.reset();  // objects may still reach the services while they are removed
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders[name] = std::move(builder);
}

bool Engine::StartScene(const std::string& name) {
    const PlayState::Scope inside(state);
    Own();
    const auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Error("no scene named \"" + name + "\"");
        return false;
    }
    auto next = std::make_unique<Scene>(*this, name);
    // References to objects that are gone test false and must be dropped before the loop
    // dereferences the rest.
    std::erase_if(persistent, [](const ObjectRef& ref) { return !ref; });
    for (const ObjectRef& ref : persistent) {
        // Skips an object that has already moved as the child of another kept one.
        if (scene && &ref->GetScene() == scene.get()) {
            Carry(*ref, *next);
        }
    }
    // Whatever was not carried over goes here, before the new scene is built and started.
    scene.reset();
    scene = std::move(next);
    physicsTime = 0;
    it->second(*scene);
    scene->Start();
    return true;
}

void Engine::Carry(GameObject& object, Scene& next) {
    next.Adopt(scene->Release(object));
    // Releasing an object does not bring its children along, so they are moved one by one.
    for (const ObjectRef& child : object.transform.children) {
        if (child && &child->GetScene() == scene.get()) {
            Carry(*child, next);
        }
    }
}

void Engine::KeepAcrossLoads(GameObject& object) {
    if (std::find(persistent.begin(), persistent.end(), ObjectRef(&object)) == persistent.end()) {
        persistent.emplace_back(&object);
    }
}

void Engine::Step(float realSeconds) {
    const PlayState::Scope inside(state);
    Own();
    Time::BeginFrame(realSeconds);
    if (ads) {
        ads->RunMainThreadActions(realSeconds);
        if (ads->CoversScreen()) {
            // Comes before the ticks, so the scene gets no input in a frame that an ad covers.
            input.Withhold();
        }
    }
    if (scene) {
        scene->RunTicks();
        RunPhysics();
        scene->RunSequences(Time::deltaTime);
        scene->RunDestroys(Time::deltaTime);
    }
    if (pendingScene) {
        // Cleared before the start, so that a LoadScene called while the new scene is built
        // survives for the next frame.
        const std::string name = *std::exchange(pendingScene, std::nullopt);
        StartScene(name);
    }
    input.EndFrame();
    audio->Advance(realSeconds);
}

void Engine::RunPhysics() {
    physicsTime += Time::deltaTime;
    int steps = 0;
    // With a fixed step of 0.02 s, a 0.05 s frame runs two steps and leaves about 0.01 s for the
    // next frame.
    while (physicsTime >= Time::fixedDeltaTime && steps < kMaxPhysicsSteps) {
        scene->RunPhysicsStep();
        physicsTime -= Time::fixedDeltaTime;
        ++steps;
    }
    if (physicsTime >= Time::fixedDeltaTime) {
        physicsTime = 0;  // still behind after the cap: drop the backlog rather than spiral
    }
}
