#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

/// The instructions that this thread runs in user space, from the processor's own counter. Where the machine gives
/// no such counter (a virtual machine without one, or a kernel that allows no process to read it) it counts nothing
/// and `count` is empty, so that a figure beside it is left blank rather than wrong.
class InstructionCounter {
public:
    InstructionCounter();
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;
    ~InstructionCounter();

    void start();
    void stop();
    /// Counted between each start and its stop, added up.
    std::optional<double> count() const;
    /// What was counted since `before`, a count read earlier; empty where either is.
    std::optional<double> since(const std::optional<double>& before) const;
    /// The count divided by `parts` (the iterations or frames of the measured work); empty for no parts.
    std::optional<double> per(double parts) const;

    /// `work` counted.
    template <class Work>
    void around(Work work) {
        start();
        work();
        stop();
    }

private:
    int descriptor_ = -1;
};

/// The instructions that an iteration of the benchmark's loop runs: `work` is that loop.
template <class Loop>
std::optional<double> instructionsAnIteration(benchmark::State& state, Loop loop) {
    InstructionCounter counter;
    counter.around(loop);
    return counter.per(static_cast<double>(state.iterations()));
}
