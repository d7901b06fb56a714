#pragma once

#include <cstdint>
#include <unordered_map>

class GameObject;

// Every live object by id, process-wide, so references survive scene changes and read as absent after
// a destroy. Ids are never reused.
class ObjectRegistry {
public:
    static void Add(uint64_t id, GameObject* object) { objects[id] = object; }
    static void Remove(uint64_t id) { objects.erase(id); }
    static GameObject* Find(uint64_t id) {
        const auto it = objects.find(id);
        return it == objects.end() ? nullptr : it->second;
    }
    static uint64_t NextId() { return ++lastId; }

private:
    static inline std::unordered_map<uint64_t, GameObject*> objects;
    static inline uint64_t lastId = 0;
};
