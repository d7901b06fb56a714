/*
 * Keeps one scene object running: it enters the registry under its id on construction and leaves
 * it on destruction, which is how references find it or read as absent. Activity and pending
 * destruction are worked out on demand by walking up the parent links, while news of an activation
 * travels down through the children. A stop requested while sequences are advancing is only noted,
 * and carried out at the end of that pass.
 */
#include "platform/GameObject.h"

#include "platform/ObjectRegistry.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <algorithm>
#include <cstddef>
#include <utility>

GameObject::GameObject(Scene& owner, uint64_t objectId, std::string objectName)
    : name(std::move(objectName)), scene(&owner), id(objectId) {
    ObjectRegistry::Add(id, this);
}

GameObject::~GameObject() {
    // Runs before the members are destroyed, so the id already reads as absent while the
    // components are torn down.
    ObjectRegistry::Remove(id);
}

bool GameObject::IsBeingDestroyed() const {
    for (const GameObject* o = this; o; o = o->transform.parent.Get()) {
        if (o->destroying) {
            return true;
        }
    }
    return false;
}

bool GameObject::IsActive() const {
    for (const GameObject* o = this; o; o = o->transform.parent.Get()) {
        if (!o->active) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (active == value) {
        return;
    }
    // Turning on under an inactive parent notifies nobody; the parent's own activation reaches
    // this object later.
    const bool wasActive = IsActive();
    active = value;
    if (!wasActive && IsActive()) {
        NotifyActivated();
    }
}

void GameObject::NotifyActivated() {
    if (scene->IsStarted()) {
        for (const auto& c : components) {
            if (c->created) {
                c->OnActivate();
            }
        }
    }
    for (const ObjectRef& child : transform.children) {
        if (child && child->active) {
            child->NotifyActivated();
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    Component& added = *component;
    components.push_back(std::move(component));
    scene->OnComponentAttached(*this, added);
}

void GameObject::SetParent(GameObject* parent) {
    if (GameObject* old = transform.parent.Get()) {
        std::erase(old->transform.children, ObjectRef(this));
    }
    transform.parent = parent;
    if (parent) {
        parent->transform.children.emplace_back(this);
    }
}

bool GameObject::SendMessage(const std::string& message, const std::string& argument) {
    bool handled = false;
    for (size_t i = 0; i < components.size(); ++i) {
        // The handler call stands first so that || cannot skip it once another component has
        // handled the message.
        handled = components[i]->HandleMessage(message, argument) || handled;
    }
    return handled;
}

void GameObject::StartSequence(Sequence sequence) {
    if (!sequence.Done()) {
        sequences.push_back({std::move(sequence), Time::frameCount});
    }
}

void GameObject::StopAllSequences() {
    if (advancing) {
        stopBefore = sequences.size();  // a running coroutine cannot be destroyed under itself
        return;
    }
    sequences.clear();
}

void GameObject::AdvanceSequences(float deltaTime) {
    advancing = true;
    for (size_t i = 0; i < sequences.size() && stopBefore == 0; ++i) {
        if (sequences[i].startFrame != Time::frameCount) {  // the frame a sequence starts in is not its next
            sequences[i].sequence.Advance(deltaTime);
        }
    }
    advancing = false;
    // With three sequences, if the second calls StopAllSequences and then starts a replacement,
    // stopBefore is 3: the third is not advanced, the first three are erased and the fourth stays.
    const auto stopped = static_cast<std::ptrdiff_t>(std::exchange(stopBefore, 0));
    // Sequences started after the stop, such as a replacement, carry on.
    sequences.erase(sequences.begin(), sequences.begin() + stopped);
    std::erase_if(sequences, [](const RunningSequence& s) { return s.sequence.Done(); });
}
