#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "Target.h"

/// A figure held against its target, as a benchmark's run gave it.
struct TargetRow {
    Target target;
    /// The figure in the target's unit, or for a timed row the seconds of an iteration.
    double figure = 0;
    bool timed = false;
    /// For a timed row, the benchmark whose seconds of an iteration it is divided by.
    std::string relativeTo;
};

/// What the benchmarks of a run, or of several runs added together, hold against their targets.
struct TargetTable {
    std::vector<TargetRow> rows;
    /// The seconds of an iteration of each benchmark that ran, by its name.
    std::map<std::string, double> seconds;

    /// The table that `./run bench` ends with: each figure in its target's unit beside the bare SDL figure, the
    /// instructions counted (in millions), the target, and SHORT where it misses. A row relative to a benchmark that
    /// did not run is left out.
    std::string table() const;

    /// As a run of its own hands it to the run that started it, a line for each row and each benchmark's seconds.
    void write(std::ostream& out) const;
    /// Adds what `write` wrote.
    void read(std::istream& in);
};

/// Runs the benchmarks that the command line's filter names in this process, showing each as it ends, and gives what
/// they held against their targets. `nameWidth` widens the benchmarks' column to that many characters; `header` is
/// false for a run whose column headings an earlier run has shown.
TargetTable runBenchmarksHere(size_t nameWidth = 0, bool header = true);
