#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/window/Image.h"

/// Buffers for the pixels that the decoding threads make and let go of on the thread (the decoded pixels of a picture
/// converted for the canvas, the grey pixels made beside them), kept from one picture to the next so that their pages
/// stay mapped: a buffer as large as a picture is mapped apart by the allocator, and each fresh one costs a fault a
/// page and its unmapping, about as much as the inflating. Each thread keeps a few of its own, the larger ones first,
/// and all of them together at most `bound` bytes; `giveBack` lets them all go at a quiet moment.
class DecodingRoom {
public:
    using Buffer = Image::Bytes;

    /// A new buffer has the room of `least` bytes at least: its pages are the system's until they are written, so a
    /// buffer made for the larger pictures costs only what is written of it, and then takes the next picture whole.
    DecodingRoom(size_t threads, size_t buffersPerThread, size_t bound, size_t least = 0);

    /// Thread `thread`'s smallest buffer with room for `bytes`, emptied, or a new empty one where it keeps none.
    Buffer take(size_t thread, size_t bytes);
    /// Kept for the thread's next picture, if its room fits within the bound, in place of its smaller buffers where the
    /// thread keeps its most; else let go of.
    void keep(size_t thread, Buffer buffer);
    /// Lets the thread's buffers go.
    void letGo(size_t thread);

    /// The room of the buffers kept, in bytes.
    size_t heldBytes() const { return held_; }
    size_t getBound() const { return bound_; }
    size_t getLeast() const { return least_; }

private:
    const size_t buffersPerThread_;
    const size_t bound_;
    const size_t least_;
    std::vector<std::vector<Buffer>> kept_;  // a thread's own, touched by that thread alone
    std::atomic<size_t> held_{0};
};
