#pragma once

#include <cstdint>

class GameObject;

// A safe reference to a scene object: reads as absent once the object has been destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* object);  // NOLINT: implicit on purpose, like a pointer

    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    GameObject* operator->() const { return Present(Get()); }
    GameObject& operator*() const { return *Present(Get()); }
    uint64_t Id() const { return id; }
    bool operator==(const ObjectRef& o) const { return id == o.id; }

    // Following a reference to an object that is gone is a bug in the caller: the game stops there,
    // with a message, instead of reading through a null pointer.
    template <class T>
    static T* Present(T* target) {
        if (!target) {
            Absent();
        }
        return target;
    }
    [[noreturn]] static void Absent();

private:
    uint64_t id = 0;
};

// A safe reference to a component: absent once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT: implicit on purpose, like a pointer

    T* Get() const { return object.Get() ? component : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return ObjectRef::Present(Get()); }
    T& operator*() const { return *ObjectRef::Present(Get()); }
    ObjectRef Object() const { return object; }
    bool operator==(const Ref& o) const { return object == o.object && component == o.component; }

private:
    ObjectRef object;
    T* component = nullptr;
};
