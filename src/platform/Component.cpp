/*
 * Reaches the scene and engine through the owning object, so the owner must be set first, and
 * dispatches messages by name.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

Transform& Component::GetTransform() const {
    return owner->transform;
}

Scene& Component::GetScene() const {
    return owner->GetScene();
}

Engine& Component::GetEngine() const {
    return owner->GetScene().GetEngine();
}

void Component::RegisterMessage(const std::string& name, std::function<void(const std::string&)> handler) {
    // A second handler for a name replaces the first.
    messages[name] = std::move(handler);
}

bool Component::HandleMessage(const std::string& name, const std::string& argument) {
    const auto it = messages.find(name);
    if (it == messages.end()) {
        // Tells the caller that this component has no handler for the name.
        return false;
    }
    it->second(argument);
    return true;
}
