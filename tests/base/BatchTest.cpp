/*
 * Checks when work given to Batch::atEnd() runs: at once if no batch is open, otherwise as the
 * outermost one is destroyed, in the order asked and despite failures.
 */
#include "base/Batch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/Sandbox.h"

TEST(Batch, WorkWaitsForTheOutermostEndInTheOrderAskedAndIsDoneAtOnceOutsideOne) {
    std::string done;
    Batch::atEnd([&] { done += "a"; });
    EXPECT_EQ(done, "a");
    {
        const Batch outer;
        Batch::atEnd([&] { done += "b"; });
        {
            const Batch inner;
            Batch::atEnd([&] {
                done += "c";
                // What the work asks for in its turn is not left for a batch that has ended.
                Batch::atEnd([&] { done += "d"; });
            });
        }
        // The inner batch has ended, but "b" and "c" still wait for the outer one.
        EXPECT_EQ(done, "a");
        EXPECT_TRUE(Batch::open());
    }
    EXPECT_EQ(done, "abcd");
    EXPECT_FALSE(Batch::open());
}

TEST(Batch, WorkThatThrowsAtTheEndIsReportedAndTheRestIsDone) {
    const ExpectedFailures failures;
    int done = 0;
    {
        const Batch batch;
        // This throws while `batch` is being destroyed; an exception leaving the destructor would
        // normally end the program.
        Batch::atEnd([] { throw std::runtime_error("broken"); });
        Batch::atEnd([&] { ++done; });
    }
    EXPECT_EQ(done, 1);
    ASSERT_EQ(failures.collected.size(), 1u);
    EXPECT_NE(failures.collected[0].text.find("broken"), std::string::npos);
}
