// Owns every game object and component of one engine, by slot. Ids carry a process-wide unique
// generation, so a handle from a freed slot (or an earlier engine) never resolves to a newer object.
// Main thread only; lives as long as its engine.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Object.h"

namespace tw::engine {

class ObjectRegistry {
public:
    ObjectRegistry() = default;
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    template <class T>
    T& Add(std::unique_ptr<T> object) {
        T& result = *object;
        Insert(std::unique_ptr<Object>(std::move(object)));
        return result;
    }
    // Frees the object; its handles read as none from now on.
    void Remove(ObjectId id);
    Object* Lookup(ObjectId id) const { return detail::Resolve(slots, id); }
    std::size_t LiveCount() const { return slots.size() - freeSlots.size(); }
    // What handles read while this registry's engine is current.
    const std::vector<detail::RegistrySlot>& Slots() const { return slots; }

private:
    void Insert(std::unique_ptr<Object> object);

    using Slot = detail::RegistrySlot;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

}  // namespace tw::engine
