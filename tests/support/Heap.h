#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

/// In bytes, what the program's allocations hold of the heap at the moment, freed memory not counted.
inline size_t heapBytes() {
#if __has_feature(address_sanitizer)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

/// Whether what `openAll` reads stays within `bound` bytes of the heap however often it runs: after one round of it and
/// after `rounds`. Gives what each left, for the failure's message.
template <class OpenAll>
::testing::AssertionResult staysWithin(size_t bound, OpenAll&& openAll, int rounds = 5) {
    // Signed: other threads may free more than the rounds add.
    const auto grown = [before = static_cast<ptrdiff_t>(heapBytes())] {
        return static_cast<ptrdiff_t>(heapBytes()) - before;
    };
    openAll();
    const ptrdiff_t afterOne = grown();
    for (int round = 1; round < rounds; ++round) openAll();
    const ptrdiff_t afterAll = grown();
    const auto within = static_cast<ptrdiff_t>(bound);
    if (afterOne < within && afterAll < within) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << afterOne << " bytes after one round and " << afterAll << " after " << rounds
                                         << ", against " << bound;
}
