/*
 * Checks the table that sets benchmark figures beside their targets. One hand-made set of rows
 * goes through printing and through a write and read round trip, while two tiny registered
 * benchmarks show that a filtered run yields only its own rows. Those benchmarks are registered
 * when the process starts, and the filter is set before the run.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sstream>

#include "../../bench/TargetTable.h"

namespace targetTableTest {

using testing::HasSubstr;
using testing::Not;

/// The table's line that begins with `what`, or "" for none.
std::string lineOf(const std::string& table, const std::string& what) {
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(what)) return line;
    return "";
}

// The rows cover a figure within its target, one over it, a timed one, one relative to another
// benchmark, and one relative to a benchmark that has no time.
TargetTable given() {
    TargetTable figures;
    figures.rows = {
        {.target = {.what = "under", .atMost = 8, .unit = "ms", .bare = 0.129, .instructions = 45.2e6}, .figure = 7.5},
        {.target = {.what = "over", .atMost = 250, .unit = "MiB"}, .figure = 255},
        {.target = {.what = "timed", .atMost = 1}, .figure = 0.00108, .timed = true},
        {.target = {.what = "relative", .atMost = 1.3, .unit = "x"},
         .figure = 0.002,
         .timed = true,
         .relativeTo = "straight"},
        {.target = {.what = "relative to none", .atMost = 2, .unit = ""},
         .figure = 1,
         .timed = true,
         .relativeTo = "absent"},
    };
    // Times are in seconds by benchmark name. "relative" divides by the one for "straight": 0.002
    // / 0.004 = 0.5.
    figures.seconds = {{"straight", 0.004}, {"under/textures:1", 0.5}};
    return figures;
}

TEST(TargetTable, EachFigureStandsInItsUnitBesideItsTargetAndAMissIsShort) {
    const std::string table = given().table();
    EXPECT_THAT(table, HasSubstr("measured"));
    struct Case {
        std::string what, figures;
        bool shorts;
    };
    // Timed figures are held in seconds and shown in milliseconds, so 0.00108 prints as 1.08 and
    // misses its target of 1. Instructions print in millions, and a column without a value stays
    // blank, which is why the spacing is part of the expected text.
    for (const auto& [what, figures, shorts] : std::vector<Case>{
             {"under", "7.5      0.129       45.2          8 ms", false},
             {"over", "255                              250 MiB", true},
             {"timed", "1.08                                1 ms", true},
             {"relative", "0.5                              1.3 x", false},
         }) {
        const std::string line = lineOf(table, what + " ");
        EXPECT_THAT(line, HasSubstr(figures)) << what;
        EXPECT_EQ(line.ends_with("  SHORT"), shorts) << line;
    }
    // Its base "absent" has no entry in seconds, so there is nothing to divide by and the row is
    // left out.
    EXPECT_THAT(table, Not(HasSubstr("relative to none")));
}

TEST(TargetTable, WhatARunOfItsOwnWritesReadsBackTheSame) {
    TargetTable figures = given();
    // These characters would break a format that splits its lines on them without quoting.
    figures.rows[1].target.what = "a row with spaces, commas and = signs";
    std::stringstream file;
    figures.write(file);
    TargetTable read;
    read.read(file);
    ASSERT_EQ(read.rows.size(), figures.rows.size());
    EXPECT_EQ(read.seconds, figures.seconds);
    EXPECT_EQ(read.table(), figures.table());
    EXPECT_EQ(read.rows[1].target.what, figures.rows[1].target.what);
    EXPECT_EQ(read.rows[3].relativeTo, "straight");
    // The printed table leaves this row out, so comparing tables cannot show whether its empty
    // unit survived.
    EXPECT_EQ(read.rows[4].target.unit, "");
    EXPECT_FALSE(read.rows[1].target.instructions);
    EXPECT_EQ(read.rows[0].target.bare, 0.129);
}

/// A benchmark whose one figure is `figure`, against a target of 1.5 ms.
template <int figure>
void tableTest(benchmark::State& state) {
    // The target is 1.5, so figure 1 meets it and figure 2 misses. One iteration is registered, so
    // the body runs once per run.
    for (auto _ : state) target(state, {fmt::format("figure {}", figure), 1.5, "ms"}, figure);
}

// Registered once for the process, as the library's BENCHMARK does, which keeps what it registers; only the test
// below runs them.
benchmark::internal::Benchmark* const TABLE_TEST_1 =
    benchmark::RegisterBenchmark("tableTest1", &tableTest<1>)->Iterations(1);
benchmark::internal::Benchmark* const TABLE_TEST_2 =
    benchmark::RegisterBenchmark("tableTest2", &tableTest<2>)->Iterations(1);

TEST(TargetTable, ABenchmarkRunAloneGivesItsOwnRows) {
    // The library appends "/iterations:1" to the name of a benchmark with a fixed iteration count,
    // hence the slash in the filter. The key in seconds below comes without that suffix.
    benchmark::SetBenchmarkFilter("^tableTest2/");
    const TargetTable alone = runBenchmarksHere();
    ASSERT_EQ(alone.rows.size(), 1);
    EXPECT_EQ(alone.rows[0].target.what, "figure 2");
    EXPECT_THAT(lineOf(alone.table(), "figure 2"), HasSubstr("SHORT"));
    EXPECT_EQ(alone.seconds.size(), 1);
    EXPECT_TRUE(alone.seconds.contains("tableTest2"));
}

}  // namespace targetTableTest
