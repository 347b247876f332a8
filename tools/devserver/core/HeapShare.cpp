#include "devserver/core/HeapShare.h"

#include <atomic>
#include <cstdint>
#include <mutex>

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#include <sys/mman.h>
#endif

namespace devserver {

namespace {

/// How many scopes stand on this thread.
thread_local int scopes = 0;

#if __has_feature(address_sanitizer)

/// The server's blocks by address, with their sizes: an open-addressed table in pages of its own, since it is filled
/// from inside the allocator and may not allocate on the heap that it counts.
class Blocks {
public:
    void add(uintptr_t address, size_t size) {
        const std::scoped_lock lock(mutex_);
        if ((used_ + 1) * 2 > capacity_) rebuild();
        Slot& slot = slots_[find(address, true)];
        if (slot.address != address) {
            // A gone slot taken again was counted as used already.
            if (slot.address == GONE) {
                --gone_;
            } else {
                ++used_;
            }
            slot.address = address;
        } else {
            bytes_ -= slot.size;
        }
        slot.size = size;
        bytes_ += size;
        live_.store(used_ - gone_, std::memory_order_relaxed);
    }

    void remove(uintptr_t address) {
        if (live_.load(std::memory_order_relaxed) == 0) return;
        const std::scoped_lock lock(mutex_);
        if (capacity_ == 0) return;
        const size_t index = find(address, false);
        if (index == capacity_) return;
        bytes_ -= slots_[index].size;
        slots_[index] = {.address = GONE, .size = 0};
        ++gone_;
        live_.store(used_ - gone_, std::memory_order_relaxed);
    }

    void clear() {
        const std::scoped_lock lock(mutex_);
        if (slots_) munmap(slots_, capacity_ * sizeof(Slot));
        slots_ = nullptr;
        capacity_ = used_ = gone_ = bytes_ = 0;
        live_.store(0, std::memory_order_relaxed);
    }

    size_t bytes() {
        const std::scoped_lock lock(mutex_);
        return bytes_;
    }

private:
    struct Slot {
        uintptr_t address = 0;
        size_t size = 0;
    };
    static constexpr uintptr_t GONE = 1;

    static size_t hash(uintptr_t address) { return (address >> 4) * 0x9E3779B97F4A7C15U; }

    /// The address's slot, or for `adding` the first free or gone one on its way; `capacity_` where it is absent.
    size_t find(uintptr_t address, bool adding) const {
        const size_t mask = capacity_ - 1;
        size_t reuse = capacity_;
        for (size_t index = hash(address) & mask;; index = (index + 1) & mask) {
            const Slot& slot = slots_[index];
            if (slot.address == address) return index;
            if (slot.address == GONE && reuse == capacity_) reuse = index;
            if (slot.address == 0) return adding ? (reuse != capacity_ ? reuse : index) : capacity_;
        }
    }

    /// Twice as large where more than a quarter is held, else as large without the gone slots.
    void rebuild() {
        const size_t live = used_ - gone_;
        const size_t capacity = capacity_ == 0 ? size_t{1} << 16 : (live * 4 > capacity_ ? capacity_ * 2 : capacity_);
        auto* fresh = static_cast<Slot*>(
            mmap(nullptr, capacity * sizeof(Slot), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (fresh == MAP_FAILED) __builtin_trap();
        Slot* old = slots_;
        const size_t oldCapacity = capacity_;
        slots_ = fresh;
        capacity_ = capacity;
        used_ = 0;
        gone_ = 0;
        for (size_t index = 0; index < oldCapacity; ++index) {
            if (old[index].address <= GONE) continue;
            slots_[find(old[index].address, true)] = old[index];
            ++used_;
        }
        if (old) munmap(old, oldCapacity * sizeof(Slot));
    }

    std::mutex mutex_;
    Slot* slots_ = nullptr;
    size_t capacity_ = 0;
    /// Slots taken, by a block or by one gone.
    size_t used_ = 0;
    size_t gone_ = 0;
    size_t bytes_ = 0;
    /// Read without the lock, so that releases skip the look-up while the server holds nothing counted.
    std::atomic<size_t> live_ = 0;
};

/// Never destroyed: the allocator tells releases until the process's end.
Blocks& blocks() {
    static auto* const table =
        new (mmap(nullptr, sizeof(Blocks), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) Blocks;
    return *table;
}

std::atomic<bool> counting = false;

void allocated(const volatile void* block, size_t size) {
    if (scopes == 0 || !counting.load(std::memory_order_relaxed)) return;
    blocks().add(reinterpret_cast<uintptr_t>(block), size);
}

void released(const volatile void* block) {
    if (counting.load(std::memory_order_relaxed)) blocks().remove(reinterpret_cast<uintptr_t>(block));
}

#endif

}  // namespace

bool HeapShare::canCount() {
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
}

void HeapShare::startCounting() {
#if __has_feature(address_sanitizer)
    static const bool installed = [] {
        blocks();
        __sanitizer_install_malloc_and_free_hooks(allocated, released);
        return true;
    }();
    (void)installed;
    counting = true;
#endif
}

void HeapShare::stopCounting() {
#if __has_feature(address_sanitizer)
    counting = false;
    blocks().clear();
#endif
}

size_t HeapShare::serverBytes() {
#if __has_feature(address_sanitizer)
    return counting ? blocks().bytes() : 0;
#else
    return 0;
#endif
}

HeapShare::Scope::Scope() {
    ++scopes;
}

HeapShare::Scope::~Scope() {
    --scopes;
}

}  // namespace devserver
