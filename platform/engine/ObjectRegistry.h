// Owns every game object and component of one engine, by slot. Ids carry a process-wide unique
// generation, so a handle from a freed slot (or an earlier engine) never resolves to a newer object.
// Main thread only; lives as long as its engine.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"

namespace tw::engine {

namespace detail {
// Process-wide, so an id never names an object of another registry, on any thread.
inline std::atomic<std::uint32_t> nextGeneration{1};
}  // namespace detail

class ObjectRegistry {
public:
    ObjectRegistry() = default;
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    template <class T>
    T& Add(std::unique_ptr<T>&& object) {
        T& result = *object;
        const ObjectId id = TakeSlot();
        static_cast<Object&>(result).id = id;
        slots[id.index].object = std::move(object);
        return result;
    }
    // Room for `count` slots, so a registry known to grow that far does not regrow on the way.
    void Reserve(std::size_t count) {
        slots.reserve(count);
        freeSlots.reserve(slots.capacity());
    }
    // Frees the object; its handles read as none from now on.
    void Remove(ObjectId id);
    // Remove of each in turn (a subtree's teardown, by the hundred).
    void Remove(const std::vector<ObjectId>& ids);
    Object* Lookup(ObjectId id) const { return detail::Resolve(slots, id); }
    std::size_t LiveCount() const { return slots.size() - freeSlots.size(); }
    // What handles read while this registry's engine is current.
    const std::vector<detail::RegistrySlot>& Slots() const { return slots; }

private:
    // A free slot, given a new generation; the id the object put there is known by. Inline: every
    // object and component is made through it, and its call's own cost was most of it.
    ObjectId TakeSlot() {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            if (slots.size() == slots.capacity()) {
                GrowSlots();
            } else {
                slots.emplace_back();
            }
        }
        Slot& slot = slots[index];
        slot.generation = detail::nextGeneration.fetch_add(1);
        return ObjectId{index, slot.generation};
    }
    // One slot more where the slots are full, and room for every slot to be freed.
    void GrowSlots();

    using Slot = detail::RegistrySlot;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

}  // namespace tw::engine
