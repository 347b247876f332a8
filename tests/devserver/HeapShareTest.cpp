#include "devserver/core/HeapShare.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

using devserver::HeapShare;

constexpr size_t BLOCK = 1 << 20;

/// The server's share of the heap: what a scope allocates, wherever and whenever it is freed, and nothing else.
TEST(HeapShare, CountsWhatAScopeAllocatedUntilItIsFreedAnywhere) {
    if (!HeapShare::canCount()) GTEST_SKIP() << "only a build with the address sanitizer tells each allocation";
    HeapShare::startCounting();
    const size_t before = HeapShare::serverBytes();

    std::unique_ptr<std::vector<char>> outside;
    std::unique_ptr<std::vector<char>> fromTheServer;
    std::vector<std::unique_ptr<std::vector<char>>> many;
    // Started before the scope: starting a thread leaves the process some bookkeeping of its own.
    std::promise<void> go;
    std::thread other([&outside, going = go.get_future()]() mutable {
        going.wait();
        outside = std::make_unique<std::vector<char>>(BLOCK);
    });
    {
        const HeapShare::Scope scope;
        fromTheServer = std::make_unique<std::vector<char>>(BLOCK);
        {
            const HeapShare::Scope nested;
            // Enough blocks that the table of them grows more than once.
            for (int block = 0; block < 100'000; ++block) many.push_back(std::make_unique<std::vector<char>>(16));
        }
        // Another thread's allocations are its own, though a scope stands on this one meanwhile.
        const size_t beforeTheThread = HeapShare::serverBytes();
        go.set_value();
        other.join();
        EXPECT_LT(HeapShare::serverBytes() - beforeTheThread, BLOCK) << "another thread's block counted";
    }
    EXPECT_GE(HeapShare::serverBytes() - before, BLOCK + 100'000 * 16);

    // Freed outside any scope and on another thread, it is no longer the server's.
    std::thread([&fromTheServer] { fromTheServer.reset(); }).join();
    std::vector<std::unique_ptr<std::vector<char>>>().swap(many);
    outside.reset();
    EXPECT_EQ(HeapShare::serverBytes(), before);

    // Allocated outside a scope, nothing counts.
    const auto after = std::make_unique<std::vector<char>>(BLOCK);
    EXPECT_EQ(HeapShare::serverBytes(), before);

    // Stopped, it forgets what it counted.
    std::unique_ptr<std::vector<char>> kept;
    {
        const HeapShare::Scope scope;
        kept = std::make_unique<std::vector<char>>(BLOCK);
    }
    HeapShare::stopCounting();
    EXPECT_EQ(HeapShare::serverBytes(), 0U);
}

}  // namespace
