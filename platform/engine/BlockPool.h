// Freed blocks of the engine's small, short-lived allocations (game objects, components, routine
// frames and the scheduler's entries), kept by size for the next of the same size on the same
// thread: scenes make and free them by the hundred, faster than the allocator's own lists. Engine
// internals only; a thread's blocks are freed when it ends.
#pragma once

#include <cstddef>
#include <new>

namespace tw::engine::detail {

// A block of `size` bytes at the default alignment; give it back with the same size.
void* TakeBlock(std::size_t size);
void GiveBlock(void* block, std::size_t size) noexcept;

// A base whose classes (and their subclasses) take their blocks from the pool. Over-aligned types
// go to the allocator: class-scope lookup would otherwise hand them a default-aligned block.
struct PooledBlocks {
    static void* operator new(std::size_t size) { return TakeBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { GiveBlock(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }
};

}  // namespace tw::engine::detail
