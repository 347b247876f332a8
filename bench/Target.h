#pragma once

#include <benchmark/benchmark.h>
#include <optional>
#include <string>

/// What a benchmark must achieve. `./run bench` ends with a table of every figure beside its target.
struct Target {
    /// Its row in the table.
    std::string what;
    /// The largest figure that passes, in `unit`.
    double atMost = 0;
    /// "s", "ms", "us" or "ns" for a time; anything else for another measure.
    std::string unit = "ms";
    /// The same measure of the bare SDL program (bench/bare), taken in the same run, in `unit`.
    std::optional<double> bare = {};
    /// The instructions that the measured work ran on the measuring thread, for each iteration or frame that the
    /// figure is of (`bench/Instructions.h`); none where the machine gives no counter, and for a figure that is not
    /// of a frame or a batch.
    std::optional<double> instructions = {};
};

/// Holds the benchmark's time for one iteration against the target.
void target(benchmark::State& state, const Target& target);
/// Holds a figure that the benchmark has worked out itself against the target.
void target(benchmark::State& state, const Target& target, double figure);
/// Holds the time for one iteration, divided by that of the benchmark named `other`, against the target.
void targetRelativeTo(benchmark::State& state, const Target& target, const std::string& other);
