#pragma once

#include <functional>

/// A few threads that draw the horizontal bands of a picture side by side: each band is its own rows, so the threads
/// share nothing that they write.
namespace bands {

/// How many threads draw at most, the caller's among them: up to 4, never more than the cores less one, at least 1.
int threadCount();

/// Calls `work(band)` once for each band of [0, count), on the pool's threads and the caller's, and returns when all
/// have returned. With one thread, or one band, all run on the caller's thread, in order.
void forEach(int count, const std::function<void(int band)>& work);

/// Ends the pool's threads, with what each keeps for itself; the next `forEach` makes them again. Main thread only,
/// and never during a `forEach`.
void stopThreads();

}  // namespace bands
