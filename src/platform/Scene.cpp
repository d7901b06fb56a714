/*
 * Keeps a scene's objects and walks them through their life: created, activated, begun, ticked and
 * at last removed. New objects queue in pendingBegin and begin in Start or at the head of
 * RunTicks; the physics pass and the triggers work on what has already begun. Hooks may create
 * objects or attach components, so the loops over those lists go by index, and objects that may
 * vanish meanwhile are held as ObjectRef and tested before use. Destroy marks and queues while
 * RunDestroys frees, so destroying does not shift the list under the other passes.
 */
#include "platform/Scene.h"

#include "platform/ObjectRegistry.h"

#include <algorithm>

Scene::Scene(Engine& owner, std::string sceneName) : engine(&owner), name(std::move(sceneName)) {}

Scene::~Scene() {
    // By index: a component's OnRemove may still create or look up objects while the scene goes.
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject& object = *objects[i];
        object.destroying = true;
        for (size_t j = 0; j < object.components.size(); ++j) {
            object.components[j]->OnRemove();
        }
    }
    // Freed only after the OnRemove calls are through, so a late component still finds the earlier
    // objects in memory.
    objects.clear();
}

GameObject& Scene::CreateObject(std::string objectName) {
    objects.push_back(std::make_unique<GameObject>(*this, ObjectRegistry::NextId(), std::move(objectName)));
    GameObject& object = *objects.back();
    if (started) {
        // Before Start nothing is queued here, since Start queues the objects it finds.
        pendingBegin.emplace_back(&object);
    }
    return object;
}

GameObject& Scene::Instantiate(const Template& from, const Vec3& position, const Quat& rotation) {
    GameObject& object = CreateObject(from->name);
    // Set before build, so the recipe and each OnCreate can read the final placement.
    object.transform.position = position;
    object.transform.rotation = rotation;
    object.creating = true;  // the template's components are created together once it is filled
    from->build(object);
    object.creating = false;
    if (started) {
        CreateComponents(object);
    }
    return object;
}

// Creates a component at once when the scene is running. Before Start, or while the object is
// being filled, it leaves the component to CreateComponents.
void Scene::OnComponentAttached(GameObject& object, Component& component) {
    if (!started || object.creating) {
        return;
    }
    component.created = true;
    component.OnCreate();
    if (object.IsActive()) {
        component.OnActivate();
    }
    const ObjectRef ref(&object);
    if (object.begun && std::find(pendingBegin.begin(), pendingBegin.end(), ref) == pendingBegin.end()) {
        pendingBegin.emplace_back(&object);  // the object began without this component
    }
}

// Works in two passes, OnCreate for the new components and then OnActivate, so a component being
// activated finds its siblings created.
void Scene::CreateComponents(GameObject& object) {
    // Components attached by an OnCreate join this pass; a kept object's were created in an earlier scene.
    std::vector<Component*> fresh;
    // Makes OnComponentAttached stand back; otherwise a component attached by an OnCreate could be
    // activated before its siblings were created.
    object.creating = true;
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (!c.created) {
            c.created = true;
            fresh.push_back(&c);
            c.OnCreate();
        }
    }
    object.creating = false;
    if (object.IsActive()) {
        for (Component* c : fresh) {
            c->OnActivate();
        }
    }
}

void Scene::Start() {
    started = true;
    // Objects made by an OnCreate below lie past this count. CreateObject has already queued them,
    // and the loop would queue them again.
    const size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject& object = *objects[i];
        pendingBegin.emplace_back(&object);
        CreateComponents(object);
    }
    BeginPending();
}

void Scene::BeginPending() {
    // OnBegin may create objects; they begin in the same pass. Inactive objects keep waiting.
    while (!pendingBegin.empty()) {
        std::vector<ObjectRef> waiting;
        for (const ObjectRef& ref : std::exchange(pendingBegin, {})) {
            if (ref && !BeginObject(*ref)) {
                waiting.push_back(ref);
            }
        }
        // Another round runs only if an OnBegin queued something. Looping until the queue is empty
        // would never end with an inactive object in it. Waiting objects go back in front and so
        // keep their order.
        const bool createdMore = !pendingBegin.empty();
        pendingBegin.insert(pendingBegin.begin(), waiting.begin(), waiting.end());
        if (!createdMore) {
            break;
        }
    }
}

bool Scene::BeginObject(GameObject& object) {
    if (!object.IsActive()) {
        return false;  // begins when it first becomes active
    }
    // The size is read afresh, so a component attached by an OnBegin here begins in this same
    // loop. On a first begin object.begun is still false, which keeps OnComponentAttached from
    // queuing the object again.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.created && !c.begun) {
            c.begun = true;
            c.OnBegin();
        }
    }
    object.begun = true;
    return true;
}

void Scene::RunTicks() {
    BeginPending();
    ForEachBegunComponent([](Component& c) { c.Tick(); });
}

void Scene::RunPhysicsStep() {
    ForEachBegunComponent([](Component& c) { c.PhysicsTick(); });
    RunTriggers();
}

void Scene::ForEachBegunComponent(const std::function<void(Component&)>& call) {
    const size_t count = objects.size();  // objects made during the pass join from the next one
    for (size_t i = 0; i < count; ++i) {
        GameObject& object = *objects[i];
        if (!object.IsActive()) {
            continue;
        }
        for (size_t j = 0; j < object.components.size(); ++j) {
            if (object.components[j]->begun) {
                call(*object.components[j]);
            }
        }
    }
}

namespace {
// Treats the volumes as upright cylinders: horizontal distance against the summed radii, then the
// height spans. With radii 0.5 and 1, centres up to 1.5 apart pass the first test, and edges that
// just meet count.
bool Overlap(const GameObject& a, const GameObject& b) {
    const TriggerVolume& ta = *a.trigger;
    const TriggerVolume& tb = *b.trigger;
    const Vec3& pa = a.transform.position;
    const Vec3& pb = b.transform.position;
    const float dx = pa.x - pb.x;
    const float dz = pa.z - pb.z;
    const float reach = ta.radius + tb.radius;
    if (dx * dx + dz * dz > reach * reach) {
        return false;
    }
    return pa.y - ta.below <= pb.y + tb.above && pb.y - tb.below <= pa.y + ta.above;
}

void Touch(GameObject& self, GameObject& other) {
    for (size_t i = 0; i < self.Components().size(); ++i) {
        if (self.Components()[i]->IsBegun()) {
            self.Components()[i]->OnTouch(other);
        }
    }
}
}  // namespace

// Reports the pairs that overlap now but did not in the previous step, so a lasting contact is
// told once, and again only after a step without it.
void Scene::RunTriggers() {
    std::vector<GameObject*> volumes;
    for (const auto& object : objects) {
        if (object->trigger && object->begun && object->IsActive()) {  // unbegun objects would miss the touch
            volumes.push_back(object.get());
        }
    }
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<ObjectRef, ObjectRef>> fresh;
    for (size_t i = 0; i < volumes.size(); ++i) {
        for (size_t j = i + 1; j < volumes.size(); ++j) {
            GameObject& a = *volumes[i];
            GameObject& b = *volumes[j];
            if (!LayersTouch(a.trigger->layer, b.trigger->layer) || !Overlap(a, b)) {
                continue;
            }
            // A copy: std::minmax hands back references to the temporary ids.
            const std::pair<uint64_t, uint64_t> key = std::minmax(a.Id(), b.Id());
            now.insert(key);
            if (!overlaps.contains(key)) {
                fresh.emplace_back(&a, &b);
            }
        }
    }
    // Replaced before the callbacks run. From here on the pairs are refs, because an OnTouch may
    // make either object go away before the other is told.
    overlaps = std::move(now);
    for (const auto& [a, b] : fresh) {
        if (a && b) {
            Touch(*a, *b);
        }
        if (a && b) {
            Touch(*b, *a);
        }
    }
}

void Scene::RunSequences(float deltaTime) {
    // A sequence may create objects; those wait for the next pass.
    const size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) {
        objects[i]->AdvanceSequences(deltaTime);
    }
}

void Scene::Destroy(GameObject& object, float delay) {
    if (delay <= 0) {
        object.destroying = true;  // lookups skip it and its children from now on
    }
    pendingDestroys.emplace_back(&object, delay);
}

void Scene::RunDestroys(float deltaTime) {
    std::vector<ObjectRef> due;
    for (auto& [ref, delay] : pendingDestroys) {
        // A delay of 0.05 with frames of 0.02 goes 0.03, 0.01, -0.01 and falls due in the third
        // pass.
        delay -= deltaTime;
        if (delay <= 0) {
            due.push_back(ref);
        }
    }
    // Cleared before the destroying starts, because an OnRemove may call Destroy and append to
    // this list; such an entry is handled in the next pass.
    std::erase_if(pendingDestroys, [](const auto& entry) { return entry.second <= 0 || !entry.first; });
    for (const ObjectRef& ref : due) {
        if (ref) {
            DestroyNow(*ref);
        }
    }
}

// The object's OnRemove runs while its children still exist, the children go next, and the object
// itself is freed last. The reference must not be used after the call.
void Scene::DestroyNow(GameObject& object) {
    object.destroying = true;
    for (size_t i = 0; i < object.components.size(); ++i) {
        object.components[i]->OnRemove();
    }
    // A copy, since each child detaches itself through SetParent while this loop runs.
    for (const ObjectRef& child : std::vector<ObjectRef>(object.transform.children)) {
        if (child) {
            DestroyNow(*child);
        }
    }
    object.SetParent(nullptr);
    std::erase_if(objects, [&](const std::unique_ptr<GameObject>& o) { return o.get() == &object; });
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& object : objects) {
        if (object->tag == tag && !object->IsBeingDestroyed()) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects) {
        if (object->tag == tag && !object->IsBeingDestroyed()) {
            found.push_back(object.get());
        }
    }
    return found;
}

GameObject* Scene::Find(const std::string& objectName) const {
    for (const auto& object : objects) {
        if (object->name == objectName && !object->IsBeingDestroyed()) {
            return object.get();
        }
    }
    return nullptr;
}

// Hands over ownership without running a hook, or returns null if this scene does not hold the
// object. The object's scene pointer stays as it was until Adopt sets it.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    const auto it =
        std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == objects.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> released = std::move(*it);
    objects.erase(it);
    return released;
}

// Takes a non-null object and does not queue it to begin. Start does that for the objects it
// finds, and the created and begun flags keep components from getting OnCreate or OnBegin twice.
void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene = this;
    objects.push_back(std::move(object));
}
