#include "engine/files/DecodingRoom.h"

#include <algorithm>

DecodingRoom::DecodingRoom(size_t threads, size_t buffersPerThread, size_t bound, size_t least)
    : buffersPerThread_(buffersPerThread), bound_(bound), least_(least), kept_(threads) {}

DecodingRoom::Buffer DecodingRoom::take(size_t thread, size_t bytes) {
    std::vector<Buffer>& kept = kept_.at(thread);
    // Kept smallest first.
    const auto fitting =
        std::find_if(kept.begin(), kept.end(), [bytes](const Buffer& b) { return b.capacity() >= bytes; });
    if (fitting == kept.end()) {
        Buffer made;
        made.reserve(std::max(bytes, least_));
        return made;
    }
    Buffer buffer = std::move(*fitting);
    kept.erase(fitting);
    held_ -= buffer.capacity();
    buffer.clear();
    return buffer;
}

void DecodingRoom::keep(size_t thread, Buffer buffer) {
    const size_t room = buffer.capacity();
    if (room == 0 || room > bound_) return;
    std::vector<Buffer>& kept = kept_.at(thread);
    // Where the thread keeps its most, its smallest goes for a larger one.
    if (kept.size() >= buffersPerThread_) {
        if (kept.empty() || kept.front().capacity() >= room) return;
        held_ -= kept.front().capacity();
        kept.erase(kept.begin());
    }
    for (size_t held = held_; held + room <= bound_;) {
        if (held_.compare_exchange_weak(held, held + room)) {
            const auto at = std::lower_bound(kept.begin(), kept.end(), room,
                                             [](const Buffer& b, size_t r) { return b.capacity() < r; });
            kept.insert(at, std::move(buffer));
            return;
        }
    }
}

void DecodingRoom::letGo(size_t thread) {
    std::vector<Buffer>& kept = kept_.at(thread);
    size_t room = 0;
    for (const Buffer& buffer : kept) room += buffer.capacity();
    // Counted until its pages are the system's again: what waits for none to be held waits for the freeing too.
    kept.clear();
    held_ -= room;
}
