#include "platform/engine/ObjectRegistry.h"

namespace tw::engine {
void ObjectRegistry::GrowSlots() {
    slots.emplace_back();
    // Room for every slot to be freed, taken as the slots grow: a teardown frees them all, and
    // growing this list then, among the frees, costs the allocator far more than now.
    if (freeSlots.capacity() < slots.capacity()) freeSlots.reserve(slots.capacity());
}

namespace {
// Frees the object in `slots[id.index]` if `id` still names it. A destructor may make objects, so
// the slot is found afresh each time, never kept across one.
inline void RemoveFrom(std::vector<detail::RegistrySlot>& slots, std::vector<std::uint32_t>& freeSlots,
                       ObjectId id) {
    if (id.IsNone() || id.index >= slots.size()) return;
    detail::RegistrySlot& slot = slots[id.index];
    if (slot.generation != id.generation || !slot.object) return;
    // Move out first so a destructor that looks itself up already reads as none.
    std::unique_ptr<Object> doomed = std::move(slot.object);
    slot.generation = 0;
    freeSlots.push_back(id.index);
    doomed.reset();
}
}  // namespace

void ObjectRegistry::Remove(ObjectId id) { RemoveFrom(slots, freeSlots, id); }

void ObjectRegistry::Remove(const std::vector<ObjectId>& ids) {
    for (ObjectId id : ids) RemoveFrom(slots, freeSlots, id);
}

}  // namespace tw::engine
