#pragma once

#include <cstddef>

/// Keeps count of the heap blocks that this process allocated from `start` on and has not freed yet, for a forked
/// child: whatever it leaks is among them, or is a block of its parent's that it neither freed nor left where its
/// parent kept it. Counts only under AddressSanitizer; elsewhere it counts nothing and `overflowed` holds.
namespace childAllocations {

struct Count {
    /// Blocks allocated since `start` and not freed.
    size_t blocks = 0;
    /// The parent's blocks freed since `start`.
    size_t parentsFreed = 0;
    /// Too many to keep track of, or not counted at all: nothing can be concluded.
    bool overflowed = false;
};

/// Starts counting: in the child, just after the fork. Once a process.
void start();
Count count();

}  // namespace childAllocations
