// The buffers that the decoding threads keep from one picture to the next: their bound, and pictures decoded into
// them.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <thread>

#include "base/Inbox.h"
#include "engine/DrawingFixture.h"
#include "engine/files/BackgroundDecoder.h"
#include "engine/files/DecodingRoom.h"

namespace decodingRoomTest {

using Buffer = DecodingRoom::Buffer;

Buffer sized(size_t bytes) {
    Buffer buffer;
    buffer.reserve(bytes);
    return buffer;
}

TEST(DecodingRoom, KeepsTheLargerBuffersOfEachThreadWithinItsBoundAndGivesTheSmallestThatFits) {
    DecodingRoom room(2, 2, 100);
    room.keep(0, sized(30));
    room.keep(0, sized(50));
    EXPECT_EQ(room.heldBytes(), 80u);
    room.keep(1, sized(30));
    EXPECT_EQ(room.heldBytes(), 80u) << "past the bound of all the threads together";
    room.keep(0, sized(40));
    EXPECT_EQ(room.heldBytes(), 90u) << "the thread's smallest went for a larger one";
    room.keep(0, sized(20));
    EXPECT_EQ(room.heldBytes(), 90u) << "smaller than all that the thread keeps";
    room.keep(1, sized(101));
    EXPECT_EQ(room.heldBytes(), 90u) << "larger than the bound";

    EXPECT_EQ(room.take(1, 10).capacity(), 10u) << "another thread's buffers are its own";
    EXPECT_EQ(room.heldBytes(), 90u);
    Buffer taken = room.take(0, 35);
    EXPECT_EQ(taken.capacity(), 40u) << "the smallest with room";
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(room.heldBytes(), 50u);
    EXPECT_EQ(room.take(0, 60).capacity(), 60u) << "none large enough: a new one";
    EXPECT_EQ(room.heldBytes(), 50u);
    room.keep(1, sized(30));
    EXPECT_EQ(room.heldBytes(), 80u);
    room.letGo(0);
    EXPECT_EQ(room.heldBytes(), 30u) << "the other thread's stay";
    EXPECT_EQ(room.take(0, 1).capacity(), 1u);

    DecodingRoom forLargerOnes(1, 1, 100, 40);
    EXPECT_EQ(forLargerOnes.take(0, 10).capacity(), 40u) << "a new buffer has room for the larger pictures";
    EXPECT_EQ(forLargerOnes.take(0, 50).capacity(), 50u);
}

/// A picture whose every pixel differs from its neighbours' and from those of another seed.
Image patterned(int width, int height, int seed) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = image.at(x, y);
            pixel[0] = static_cast<uint8_t>(x * 7 + seed);
            pixel[1] = static_cast<uint8_t>(y * 13 + seed * 3);
            pixel[2] = static_cast<uint8_t>((x ^ y) + seed * 5);
            pixel[3] = static_cast<uint8_t>(x + y * 3 + seed);
        }
    }
    return image;
}

TEST_F(EngineDrawingTest, PicturesDecodedIntoTheBuffersThatAThreadKeepsAreThePicturesThemselvesWithinTheBuffersBound) {
    auto& decoder = BackgroundDecoder::getInstance();
    const DecodingRoom& room = decoder.getRoom();
    // The larger first, then smaller ones into its buffer, then one larger than all that is kept, and one past the
    // bound, which is not kept.
    const int pastTheBound = static_cast<int>(std::sqrt(room.getBound() / 4.0)) + 1;
    const struct {
        int width, height;
    } pictures[] = {{300, 200}, {120, 90}, {17, 5}, {300, 200}, {640, 480}, {pastTheBound, pastTheBound}, {20, 20}};
    constexpr int COUNT = std::ssize(pictures);
    constexpr int PAST_THE_BOUND = 5;
    struct Seen {
        Image pixels;
        size_t room = 0, held = 0;
        std::thread::id thread;
        int order = 0;
        bool answered = false;
    };
    std::vector<Seen> seen(COUNT);
    std::vector<std::string> files;
    std::atomic<bool> allGiven{false};
    std::atomic<int> made{0};
    for (int i = 0; i < COUNT; ++i) {
        files.push_back((scratchFolder() / fmt::format("p{}.png", i)).string());
        patterned(pictures[i].width, pictures[i].height, i).savePng(files.back());
    }
    // In the frame's lane, whose threads take them in order, each into the buffers that it keeps: the first of each
    // waits until all are queued, so that every thread has work throughout. What a thread makes of a picture sees the
    // buffer that it was decoded into.
    for (int i = 0; i < COUNT; ++i) {
        const auto making = [&seen, &room, &allGiven, &made, i](const Image& image) {
            while (!allGiven) std::this_thread::yield();
            seen[i].room = image.bytes.capacity();
            seen[i].held = room.heldBytes();
            seen[i].thread = std::this_thread::get_id();
            seen[i].order = made++;
            return image;
        };
        decoder.decode(files[i], {.urgent = true, .plain = false, .making = making},
                       [&seen, i](DecodedPicture decoded, const std::string& error) {
                           EXPECT_EQ(error, "");
                           seen[i].pixels = std::move(decoded.made);
                           seen[i].answered = true;
                       });
    }
    allGiven = true;
    const auto allAnswered = [&seen] { return std::ranges::all_of(seen, &Seen::answered); };
    for (int wait = 0; !allAnswered() && wait < 10000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Inbox::drain();
    }
    for (int i = 0; i < COUNT; ++i) {
        SCOPED_TRACE(files[i]);
        const Image fresh = Image::load(files[i]);
        ASSERT_TRUE(seen[i].answered);
        ASSERT_EQ(seen[i].pixels.width, fresh.width);
        ASSERT_EQ(seen[i].pixels.height, fresh.height);
        EXPECT_TRUE(seen[i].pixels.bytes == fresh.bytes) << "the same pixels";
        EXPECT_LE(seen[i].held, room.getBound());
    }
    // Each thread's first buffer was made with room for the larger pictures, and took each after it but the one past
    // the bound; that one was not kept: what any thread keeps beside the later pictures of its thread is less.
    for (int i = 0; i < COUNT; ++i) {
        if (i != PAST_THE_BOUND) EXPECT_EQ(seen[i].room, room.getLeast()) << files[i];
    }
    EXPECT_GE(seen[PAST_THE_BOUND].room, room.getBound());
    for (const Seen& after : seen) {
        if (after.thread == seen[PAST_THE_BOUND].thread && after.order > seen[PAST_THE_BOUND].order)
            EXPECT_LT(after.held, room.getBound()) << "the one past the bound kept";
    }
    for (int wait = 0; room.heldBytes() > 0 && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(room.heldBytes(), 0u) << "let go once the threads have no work";
}

TEST_F(EngineDrawingTest, TheDecoderCountsAsIdleOnlyOnceItsThreadsHaveLetTheirBuffersGo) {
    // What reads the memory at rest, or gives the allocator's free room back, waits for an idle decoder: a thread
    // still holding its buffers, or freeing them, is not at rest.
    auto& decoder = BackgroundDecoder::getInstance();
    const DecodingRoom& room = decoder.getRoom();
    const std::string file = (scratchFolder() / "kept.png").string();
    patterned(64, 64, 1).savePng(file);
    constexpr int PICTURES = 200;
    int heldWhenIdle = 0;
    for (int picture = 0; picture < PICTURES; ++picture) {
        bool answered = false;
        // Decoded into a buffer that the thread keeps, and made into nothing.
        decoder.decode(file, {.urgent = true, .plain = false, .making = [](const Image&) { return Image(); }},
                       [&answered](DecodedPicture, const std::string&) { answered = true; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!decoder.idle() && std::chrono::steady_clock::now() < deadline) {
        }
        if (room.heldBytes() > 0) ++heldWhenIdle;
        for (int wait = 0; !answered && wait < 5000; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Inbox::drain();
        }
        ASSERT_TRUE(answered);
    }
    EXPECT_EQ(heldWhenIdle, 0) << "of " << PICTURES
                               << " pictures, the times that the decoder was idle with buffers held";
}

}  // namespace decodingRoomTest
