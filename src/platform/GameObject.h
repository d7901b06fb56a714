/*
 * Ties a name, a transform, a renderer and a list of owned components to one id within a scene.
 * Components come in through AddComponent, which hands ownership to the object and lets the scene
 * know, and are found again by type. Sequences started here progress when AdvanceSequences is
 * called.
 */
#pragma once

#include "platform/Component.h"
#include "platform/Renderer.h"
#include "platform/Sequence.h"
#include "platform/Transform.h"
#include "platform/TriggerVolume.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, uint64_t id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    Transform transform;
    std::optional<TriggerVolume> trigger;
    Renderer renderer;

    uint64_t Id() const { return id; }
    Scene& GetScene() const { return *scene; }

    bool IsActiveSelf() const { return active; }
    bool IsActive() const;  // this object and all its parents are active
    void SetActive(bool value);
    bool IsBeingDestroyed() const;  // this object or one of its parents

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move empties the pointer; the component stays put on the heap, so the
        // reference survives growth of the vector.
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        // Matches derived types too; with several matches the one attached first wins.
        for (const auto& c : components) {
            if (auto* found = dynamic_cast<T*>(c.get())) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    void SetParent(GameObject* parent);
    // Calls the handlers of that name on every component; returns whether any handled it.
    bool SendMessage(const std::string& message, const std::string& argument = {});

    void StartSequence(Sequence sequence);
    void StopAllSequences();
    void AdvanceSequences(float deltaTime);

private:
    // Lets Scene reach the private lifecycle flags; the object's own methods only read destroying
    // and leave creating and begun alone.
    friend class Scene;

    struct RunningSequence {
        Sequence sequence;
        long startFrame;
    };

    void Attach(std::unique_ptr<Component> component);
    void NotifyActivated();

    Scene* scene;
    uint64_t id;
    bool active = true;
    bool creating = false;
    bool begun = false;
    bool destroying = false;
    std::vector<std::unique_ptr<Component>> components;
    // Declared after components, so on destruction the sequences go first, while the components
    // still exist.
    std::vector<RunningSequence> sequences;
    bool advancing = false;
    size_t stopBefore = 0;  // while advancing: how many sequences a StopAllSequences call ended
};
