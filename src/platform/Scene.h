#pragma once

#include "platform/GameObject.h"
#include "platform/Template.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Engine;

// The objects of one loaded scene and the passes of a frame over them.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    Engine& GetEngine() const { return *engine; }
    bool IsStarted() const { return started; }

    // A new empty object. Before the scene starts its components wait for Start; afterwards each
    // component is created as it is attached and the object begins before its first Tick.
    GameObject& CreateObject(std::string objectName);
    GameObject& Instantiate(const Template& from, const Vec3& position, const Quat& rotation = {});
    // Destroys the object and its children at the end of the frame in which `delay` seconds have passed.
    void Destroy(GameObject& object, float delay = 0);

    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& objectName) const;
    template <class T>
    T* FindComponentWithTag(const std::string& tag) const {
        GameObject* o = FindWithTag(tag);
        return o ? o->GetComponent<T>() : nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

    // Creates every object of the scene, then begins them all.
    void Start();
    void RunTicks();
    void RunPhysicsStep();
    void RunSequences(float deltaTime);
    void RunDestroys(float deltaTime);

    // Moving an object that survives a scene change.
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);

private:
    friend class GameObject;

    void OnComponentAttached(GameObject& object, Component& component);
    void CreateComponents(GameObject& object);
    void BeginPending();
    bool BeginObject(GameObject& object);
    void RunTriggers();
    void ForEachBegunComponent(const std::function<void(Component&)>& call);
    void DestroyNow(GameObject& object);

    Engine* engine;
    std::string name;
    bool started = false;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<ObjectRef> pendingBegin;
    std::vector<std::pair<ObjectRef, float>> pendingDestroys;
    std::set<std::pair<uint64_t, uint64_t>> overlaps;
};
