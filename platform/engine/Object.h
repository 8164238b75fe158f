// Base of everything the registry owns (game objects and components): carries the id that
// weak handles resolve, and takes its blocks from the engine's pool. Owned by the engine's object
// registry; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Ref.h"

namespace tw::engine {

class Object : public detail::PooledBlocks {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId Id() const { return id; }

private:
    friend class ObjectRegistry;
    ObjectId id;
};

namespace detail {
// One slot of a registry: the object it owns (null once freed) and the generation its handles carry.
struct RegistrySlot {
    std::unique_ptr<Object> object;
    std::uint32_t generation = 0;
};
// The current engine's registry slots, kept in step with Engine::Current() by the engines as they
// start and end, so a handle resolves in place: handles are read thousands of times a frame.
inline const std::vector<RegistrySlot>* currentSlots = nullptr;

// The object `id` names among `slots`, or null once its slot was freed or taken again.
inline Object* Resolve(const std::vector<RegistrySlot>& slots, ObjectId id) {
    if (id.IsNone() || id.index >= slots.size()) return nullptr;
    const RegistrySlot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

inline Object* ResolveInCurrent(ObjectId id) {
    const std::vector<RegistrySlot>* slots = currentSlots;
    return slots ? Resolve(*slots, id) : nullptr;
}
}  // namespace detail

template <class T>
T* Ref<T>::Get() const {
    return static_cast<T*>(detail::ResolveInCurrent(id));
}

template <class T>
ObjectId Ref<T>::IdOf(const T* object) {
    return static_cast<const Object*>(object)->Id();
}

}  // namespace tw::engine
