#pragma once

#include "platform/ObjectRef.h"

#include <functional>
#include <map>
#include <string>

class Engine;
class GameObject;
class Scene;
struct Transform;

// A solid contact between two rigid bodies.
struct BumpInfo {
    ObjectRef other;
};

// Behaviour attached to a scene object. The engine calls the hooks at fixed points of the object's life.
class Component {
public:
    virtual ~Component() = default;

    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnBegin() {}
    virtual void Tick() {}
    virtual void PhysicsTick() {}
    virtual void DrawOverlay() {}
    virtual void OnTouch(GameObject& /*other*/) {}
    virtual void OnBump(const BumpInfo& /*info*/) {}
    virtual void OnRemove() {}

    GameObject& Object() const { return *owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;
    bool IsBegun() const { return begun; }

    // Call-by-name: the handler runs when a message of this name is sent to the object.
    void RegisterMessage(const std::string& name, std::function<void(const std::string&)> handler);
    bool HandleMessage(const std::string& name, const std::string& argument);

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner = nullptr;
    bool created = false;
    bool begun = false;
    std::map<std::string, std::function<void(const std::string&)>> messages;
};

template <class T>
Ref<T>::Ref(T* c) : object(c ? &static_cast<const Component*>(c)->Object() : nullptr), component(c) {}
