#include "platform/engine/ObjectRegistry.h"

#include <atomic>

namespace tw::engine {
namespace {
std::atomic<std::uint32_t> nextGeneration{1};
}

ObjectId ObjectRegistry::TakeSlot() {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        // Room for every slot to be freed, taken as the slots grow: a teardown frees them all, and
        // growing this list then, among the frees, costs the allocator far more than now.
        if (freeSlots.capacity() < slots.capacity()) freeSlots.reserve(slots.capacity());
    }
    Slot& slot = slots[index];
    slot.generation = nextGeneration.fetch_add(1);
    return ObjectId{index, slot.generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    if (id.IsNone() || id.index >= slots.size()) return;
    Slot& slot = slots[id.index];
    if (slot.generation != id.generation || !slot.object) return;
    // Move out first so a destructor that looks itself up already reads as none.
    std::unique_ptr<Object> doomed = std::move(slot.object);
    slot.generation = 0;
    freeSlots.push_back(id.index);
    doomed.reset();
}

}  // namespace tw::engine
