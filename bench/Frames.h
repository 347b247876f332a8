#pragma once

#include <benchmark/benchmark.h>
#include <chrono>

#include "engine/Stage.h"

template <class Work>
double millisecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// A whole frame but for rasterising: updating, gathering and batching.
inline Stage::DrawStats runFrame() {
    Stage::getInstance().tick(1.f / 60);
    return Stage::getInstance().collect();
}
