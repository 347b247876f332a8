#include "platform/FreeRoom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

/// In bytes, the process's resident anonymous memory: its heaps among it.
size_t residentAnonymous() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word == "RssAnon:") {
            size_t kibibytes = 0;
            status >> kibibytes;
            return kibibytes << 10;
        }
    }
    return 0;
}

/// Frames of a figure's size, under the size that the allocator maps apart, written to and then freed but for one in
/// `kept`: the heap keeps its room, holes under the frames still in use, and the last one keeps the top in use.
struct HolesInTheHeap {
    static constexpr size_t FRAME = 96 << 10, FRAMES = 400;
    HolesInTheHeap(size_t kept) {
        std::vector<std::unique_ptr<char[]>> frames;
        for (size_t i = 0; i < FRAMES; ++i) {
            frames.emplace_back(new char[FRAME]);
            std::memset(frames.back().get(), 1, FRAME);
        }
        for (size_t i = 0; i < FRAMES; ++i) {
            if (i % kept == kept - 1) held.push_back(std::move(frames[i]));
        }
    }
    std::vector<std::unique_ptr<char[]>> held;
};

TEST(FreeRoom, AQuietMomentLooksNoMoreOftenThanItsPeriodAndGivesBackOnlyPastItsBound) {
    using Clock = freeRoom::AtQuietMoments::Clock;
    const Clock::time_point start{};
    freeRoom::AtQuietMoments always(0, std::chrono::seconds(10));
    EXPECT_TRUE(always.quietAt(start));
    EXPECT_FALSE(always.quietAt(start + std::chrono::seconds(9))) << "looked at too soon";
    EXPECT_TRUE(always.quietAt(start + std::chrono::seconds(10)));
    freeRoom::AtQuietMoments never(SIZE_MAX, std::chrono::seconds(10));
    EXPECT_FALSE(never.quietAt(start)) << "under its bound";
}

TEST(FreeRoom, TheRoomThatFreedFramesLeaveBetweenOthersGoesBackToTheSystemAtAQuietMomentPastItsBound) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator keeps what is freed in a quarantine of its own";
#endif
#endif
    using Clock = freeRoom::AtQuietMoments::Clock;
    freeRoom::giveBack();
    const Clock::time_point start{};
    freeRoom::AtQuietMoments quiet(16 << 20, std::chrono::seconds(10));
    EXPECT_FALSE(quiet.quietAt(start)) << "little free room";

    const HolesInTheHeap holes(8);
    const size_t room = HolesInTheHeap::FRAME * HolesInTheHeap::FRAMES * 7 / 8;
    EXPECT_GE(freeRoom::held(), room);
    const size_t before = residentAnonymous();
    EXPECT_TRUE(quiet.quietAt(start + std::chrono::seconds(10)));
    EXPECT_LE(residentAnonymous() + room * 3 / 4, before) << "the holes' pages given back";
    EXPECT_GE(freeRoom::held(), room) << "and still the allocator's to use";
}

}  // namespace
