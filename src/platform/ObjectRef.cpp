#include "platform/ObjectRef.h"

#include "platform/GameObject.h"
#include "platform/ObjectRegistry.h"

ObjectRef::ObjectRef(const GameObject* object) : id(object ? object->Id() : 0) {}

GameObject* ObjectRef::Get() const {
    return id == 0 ? nullptr : ObjectRegistry::Find(id);
}
