#pragma once

#include <cstddef>

namespace devserver {

/// What of the process's heap the server's own work holds, where the server runs inside another program (a test's, the
/// gallery's) and the heap's figure would count both. A block is the server's when it was allocated while a `Scope`
/// stood on its thread, wherever it is freed; the server stands one in its construction and in each `poll`, where it
/// does all its work. Counted only from `startCounting` on, and only in a build with the address sanitizer, whose
/// allocator tells each allocation and release; elsewhere nothing is counted.
class HeapShare {
public:
    /// Whether this build can count at all.
    static bool canCount();
    /// From now on for the rest of the process: a look-up on every release, so only a run that tells the figure asks.
    static void startCounting();
    /// Forgets what was counted; releases look nothing up until counting starts again.
    static void stopCounting();
    /// The bytes of the server's blocks still held, counted since `startCounting`.
    static size_t serverBytes();

    /// While one stands on a thread, what that thread allocates is the server's.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

}  // namespace devserver
