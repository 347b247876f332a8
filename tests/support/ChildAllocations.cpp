#include "support/ChildAllocations.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define EMBERSONG_COUNT_ALLOCATIONS 1
#endif
#endif

namespace childAllocations {
namespace {

#ifdef EMBERSONG_COUNT_ALLOCATIONS

/// The blocks, by address, in a table of their own outside the heap (the hooks must not allocate), filled to at most
/// three quarters; a free slot holds 0. A tour of the sweep has some 1,000 to 5,000 of its own at once, and a larger
/// table costs its pages in every child.
constexpr int SLOT_BITS = 16;
constexpr size_t SLOTS = size_t{1} << SLOT_BITS;
constexpr size_t MOST = SLOTS / 4 * 3;

uintptr_t* slots = nullptr;
Count counted;
/// The hooks run on every thread that allocates.
std::atomic_flag busy = ATOMIC_FLAG_INIT;

struct Locked {
    Locked() {
        while (busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Locked() { busy.clear(std::memory_order_release); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

size_t home(uintptr_t address) {
    return static_cast<size_t>(((address >> 4) * 0x9E3779B97F4A7C15ULL) >> (64 - SLOT_BITS));
}

/// Where the block is, or the free slot where it would go.
size_t slotOf(uintptr_t address) {
    size_t at = home(address);
    while (slots[at] != 0 && slots[at] != address) at = (at + 1) & (SLOTS - 1);
    return at;
}

void allocated(const volatile void* block, size_t) {
    const auto address = reinterpret_cast<uintptr_t>(block);
    if (address == 0) return;
    const Locked locked;
    if (counted.overflowed) return;
    if (counted.blocks >= MOST) {
        counted.overflowed = true;
        return;
    }
    const size_t at = slotOf(address);
    if (slots[at] == 0) ++counted.blocks;
    slots[at] = address;
}

void freed(const volatile void* block) {
    const auto address = reinterpret_cast<uintptr_t>(block);
    if (address == 0) return;
    const Locked locked;
    if (counted.overflowed) return;
    size_t gap = slotOf(address);
    if (slots[gap] == 0) {
        ++counted.parentsFreed;
        return;
    }
    --counted.blocks;
    slots[gap] = 0;
    // The blocks after it that would no longer be found past the gap move into it.
    for (size_t next = (gap + 1) & (SLOTS - 1); slots[next] != 0; next = (next + 1) & (SLOTS - 1)) {
        if (((next - home(slots[next])) & (SLOTS - 1)) >= ((next - gap) & (SLOTS - 1))) {
            slots[gap] = slots[next];
            slots[next] = 0;
            gap = next;
        }
    }
}

#endif

}  // namespace

void start() {
#ifdef EMBERSONG_COUNT_ALLOCATIONS
    if (slots) return;
    void* table = ::mmap(nullptr, SLOTS * sizeof(uintptr_t), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (table == MAP_FAILED) return;
    slots = static_cast<uintptr_t*>(table);
    __sanitizer_install_malloc_and_free_hooks(allocated, freed);
#endif
}

Count count() {
#ifdef EMBERSONG_COUNT_ALLOCATIONS
    if (slots) {
        const Locked locked;
        return counted;
    }
#endif
    return {.overflowed = true};
}

}  // namespace childAllocations
