#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

/// An allocator whose containers leave the elements that they add without a value unwritten (default-initialised),
/// where the standard one writes zeros: a buffer grown for what will overwrite all of it costs no fill first.
/// Elements given a value get it as usual.
template <class T>
struct UnfilledAllocator : std::allocator<T> {
    UnfilledAllocator() = default;
    template <class U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        std::construct_at(place, std::forward<Arguments>(arguments)...);
    }
};

/// Bytes that `resize` leaves unwritten: a picture's pixels, every one of which its decoder writes.
using UnfilledBytes = std::vector<uint8_t, UnfilledAllocator<uint8_t>>;
