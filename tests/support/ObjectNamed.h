#pragma once

#include <stdexcept>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

// An object of the scene in play that a test expects. A missing one fails that test with its name
// instead of crashing the whole run on a null pointer.
inline GameObject& ObjectNamed(const Engine& engine, const std::string& name) {
    GameObject* object = engine.ActiveScene() ? engine.ActiveScene()->Find(name) : nullptr;
    if (!object) {
        throw std::logic_error("no object " + name);
    }
    return *object;
}
