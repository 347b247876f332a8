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
struct Slot {
    uintptr_t address;
    size_t size;
};
constexpr int SLOT_BITS = 16;
constexpr size_t SLOTS = size_t{1} << SLOT_BITS;
constexpr size_t MOST = SLOTS / 4 * 3;

Slot* slots = nullptr;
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

void allocated(const volatile void* block, size_t size) {
    const auto address = reinterpret_cast<uintptr_t>(block);
    if (address == 0) return;
    const Locked locked;
    if (counted.overflowed) return;
    if (counted.blocks >= MOST) {
        counted.overflowed = true;
        return;
    }
    size_t at = home(address);
    while (slots[at].address != 0 && slots[at].address != address) at = (at + 1) & (SLOTS - 1);
    if (slots[at].address == 0)
        ++counted.blocks;
    else
        counted.bytes -= slots[at].size;
    slots[at] = {address, size};
    counted.bytes += size;
}

void freed(const volatile void* block) {
    const auto address = reinterpret_cast<uintptr_t>(block);
    if (address == 0) return;
    const size_t size = __sanitizer_get_allocated_size(block);
    const Locked locked;
    if (counted.overflowed) return;
    size_t at = home(address);
    while (slots[at].address != 0 && slots[at].address != address) at = (at + 1) & (SLOTS - 1);
    if (slots[at].address == 0) {
        ++counted.parentsFreed;
        counted.parentsFreedBytes += size;
        return;
    }
    --counted.blocks;
    counted.bytes -= slots[at].size;
    // The blocks after it that would no longer be found past the gap move into it.
    size_t gap = at;
    slots[gap] = {};
    for (size_t next = (gap + 1) & (SLOTS - 1); slots[next].address != 0; next = (next + 1) & (SLOTS - 1)) {
        const size_t wanted = home(slots[next].address);
        if (((next - wanted) & (SLOTS - 1)) >= ((next - gap) & (SLOTS - 1))) {
            slots[gap] = slots[next];
            slots[next] = {};
            gap = next;
        }
    }
}

#endif

}  // namespace

void start() {
#ifdef EMBERSONG_COUNT_ALLOCATIONS
    if (slots) return;
    void* table = ::mmap(nullptr, SLOTS * sizeof(Slot), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (table == MAP_FAILED) return;
    slots = static_cast<Slot*>(table);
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
