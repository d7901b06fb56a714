/*
 * Resolves a stored id through the registry on every access, with 0 meaning no object; NextId
 * starts at 1, so the two cannot clash.
 */
#include "platform/ObjectRef.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectRegistry.h"

#include <cstdlib>

ObjectRef::ObjectRef(const GameObject* object) : id(object ? object->Id() : 0) {}

GameObject* ObjectRef::Get() const {
    return id == 0 ? nullptr : ObjectRegistry::Find(id);
}

void ObjectRef::Absent() {
    Log::Error("followed a reference to an object that is gone");
    std::abort();
}
