#pragma once

#include <chrono>
#include <cstddef>

/// The allocator's free room: memory that its heaps hold of the system and do not use. Pictures and figures' frames
/// come and go by the megabyte in play, and the allocator gives back to the system only the free room at the top of a
/// heap: what a frame leaves below one still in use stays resident, though free, and the heap's resident part climbs
/// with every hole that play opens in it.
namespace freeRoom {

/// In bytes, what the allocator's heaps hold free; 0 where the allocator does not tell.
size_t held();
/// Gives the system back the whole pages of the heaps' free room; the allocator takes them again as it needs.
void giveBack();

/// Gives the free room back at quiet moments, once it has passed `bound`, looking no more often than `every`: a look
/// walks the heaps' free lists, and a page given back costs a fault when it is taken again.
class AtQuietMoments {
public:
    using Clock = std::chrono::steady_clock;
    AtQuietMoments(size_t bound, Clock::duration every) : bound_(bound), every_(every) {}
    /// Where a frame's work has ended before its time: true when it gave back.
    bool quietAt(Clock::time_point now);

private:
    size_t bound_;
    Clock::duration every_;
    Clock::time_point next_{};
};

}  // namespace freeRoom
