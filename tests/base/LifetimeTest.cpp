/*
 * Ties callbacks, subscriptions and handles to an Owner and checks that they fall silent once it
 * ends, that a Signal survives changes made by its own listeners, and that Inbox work is isolated
 * from a throwing neighbour.
 */
#include "base/Lifetime.h"

#include <gtest/gtest.h>

#include "base/Inbox.h"
#include "base/Signal.h"
#include "support/Sandbox.h"

TEST(Lifetime, EverythingOwnedEndsWithItsOwner) {
    auto owner = std::make_unique<Owner>();
    int calls = 0;
    bool cancelled = false;
    Signal<int> signal;
    signal.connect(*owner, [&](int amount) { calls += amount; });
    owner->keep(Subscription([&] { cancelled = true; }));
    auto callback = owner->guard([&] { ++calls; });
    const Handle<Owner> handle(*owner);
    signal.emit(10);
    callback();

    owner.reset();
    signal.emit(10);
    callback();
    // The first emit adds 10 and the guarded callback 1; after the reset, repeating both adds
    // nothing.
    EXPECT_EQ(calls, 11);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->isAlive(), std::logic_error);
}

TEST(Signal, ListenersMayChangeOrDestroyItWhileItEmits) {
    auto signal = std::make_unique<Signal<>>();
    Owner first, second, rest;
    std::string heard;
    signal->connect(first, [&] {
        heard += 'a';
        first.endLife();
        second.endLife();
        // Listeners connected during an emit wait for the next one. The first emit hears "ac", as
        // second has ended; the next hears "c", then destroys the signal before 'x' has its turn.
        signal->connect(rest, [&] { signal.reset(); });
        signal->connect(rest, [&] { heard += 'x'; });
    });
    signal->connect(second, [&] { heard += 'b'; });
    signal->connect(rest, [&] { heard += 'c'; });
    signal->emit();
    signal->emit();
    EXPECT_EQ(heard, "acc");
}

TEST(Inbox, WorkThatThrowsIsReportedAndTheRestStillRuns) {
    ExpectedFailures failures;
    bool ran = false;
    Inbox::post([] { throw std::runtime_error("absurd"); });
    Inbox::post([&] { ran = true; });
    Inbox::drain();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(failures.mention("absurd"));
}
