#include "platform/engine/BlockPool.h"

#include <array>

namespace tw::engine::detail {
namespace {
// Sizes up to kLargest, in steps of kStep; larger blocks go straight to the allocator.
constexpr std::size_t kStep = 16;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kStep;
// Not under the address sanitizer, which must see every free.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kMaxSparePerClass = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t kMaxSparePerClass = 0;
#else
constexpr std::size_t kMaxSparePerClass = 4096;
#endif
#else
constexpr std::size_t kMaxSparePerClass = 4096;
#endif

struct SpareBlock {
    SpareBlock* next;
};

// Freed blocks of each size class, linked through their first bytes.
struct SpareLists {
    std::array<SpareBlock*, kClasses> first{};
    std::array<std::size_t, kClasses> count{};
    SpareLists() = default;
    SpareLists(const SpareLists&) = delete;
    SpareLists& operator=(const SpareLists&) = delete;
    // A block freed later (by a static's destructor) goes straight back to the allocator.
    ~SpareLists() {
        for (std::size_t i = 0; i < kClasses; ++i) {
            while (SpareBlock* block = first[i]) {
                first[i] = block->next;
                ::operator delete(block);
            }
            count[i] = kMaxSparePerClass;
        }
    }
};
thread_local SpareLists spare;

// The class of a size, or kClasses when it is not pooled.
std::size_t ClassOf(std::size_t size) { return size == 0 || size > kLargest ? kClasses : (size - 1) / kStep; }
}  // namespace

void* TakeBlock(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass == kClasses) return ::operator new(size);
    SpareBlock* block = spare.first[sizeClass];
    if (!block) return ::operator new((sizeClass + 1) * kStep);
    spare.first[sizeClass] = block->next;
    --spare.count[sizeClass];
    return block;
}

void GiveBlock(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass == kClasses || spare.count[sizeClass] >= kMaxSparePerClass) {
        ::operator delete(block);
        return;
    }
    spare.first[sizeClass] = ::new (block) SpareBlock{spare.first[sizeClass]};
    ++spare.count[sizeClass];
}

}  // namespace tw::engine::detail
