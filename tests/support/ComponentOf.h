#pragma once

#include "platform/GameObject.h"

#include <stdexcept>
#include <string>

// The component a test expects on an object. A missing one fails that test with the object's name
// instead of crashing the whole run on a null pointer.
template <class T>
T& ComponentOf(const GameObject& object) {
    T* found = object.GetComponent<T>();
    if (!found) {
        throw std::logic_error(object.name + " lacks the component the test expects");
    }
    return *found;
}
