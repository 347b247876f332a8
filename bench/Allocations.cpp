/*
 * Counts each call of the replaced global `operator new` in an atomic before malloc supplies the
 * memory.
 */
#include "Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> counted{0};
}

long allocationCount() {
    return counted.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    counted.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would throw here, so zero becomes one.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
