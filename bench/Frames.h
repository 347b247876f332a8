#pragma once

#include <sys/resource.h>

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <thread>

#include "engine/IdleWork.h"
#include "engine/Stage.h"

template <class Work>
double millisecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The processor time that this thread has used, in seconds.
inline double threadSeconds() {
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

/// What the kernel counted for this thread: its time in the kernel, page faults, waits for something it asked for (a
/// lock, a reply), and times it was taken off its core for another.
struct ThreadUsage {
    double kernelMs = 0;
    long faults = 0, waits = 0, preempted = 0;

    static ThreadUsage now() {
        rusage usage{};
        ::getrusage(RUSAGE_THREAD, &usage);
        return {static_cast<double>(usage.ru_stime.tv_sec) * 1e3 + static_cast<double>(usage.ru_stime.tv_usec) / 1e3,
                usage.ru_minflt + usage.ru_majflt, usage.ru_nvcsw, usage.ru_nivcsw};
    }
    ThreadUsage operator-(const ThreadUsage& before) const {
        return {kernelMs - before.kernelMs, faults - before.faults, waits - before.waits, preempted - before.preempted};
    }
};

/// Where there is no display the benchmarks draw as the game does in software, into a window of SDL's that shows
/// nothing; programs that they start do the same.
inline void useDisplayOrMemory() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "dummy", 0);
}

/// How the benchmarks decode pictures, by `BENCH_DECODING`: "background" (the default, as the player's window does),
/// "frame" (in the frames that show them), or "both" (each way in turn, where a benchmark offers that).
inline std::string_view benchDecoding() {
    const char* decoding = std::getenv("BENCH_DECODING");
    return decoding ? decoding : "background";
}

/// The window and renderer that a player gets, but that a frame is drawn at once rather than at the screen's next
/// refresh.
inline void openPlayersWindow() {
    useDisplayOrMemory();
    ::setenv("SDL_RENDER_VSYNC", "0", 1);
    Stage::getInstance().openWindow("benchmark");
}

/// A whole frame as the player's window shows it: updating, gathering, batching, drawing and presenting. False when
/// it looked like the frame before and nothing was drawn.
inline bool runFrame() {
    Stage& stage = Stage::getInstance();
    if (!stage.hasWindow()) openPlayersWindow();
    stage.tick(1.f / 60);
    return stage.draw();
}

/// A frame at the pace of the window's loop: `frame`, then the spare time of its 16 ms given to the idle work (glyphs
/// rasterised ahead, pictures decoded and uploaded ahead) and the rest slept, in which the decoding threads have the
/// cores.
/// Returns how far the spare time ran past its deadline, in milliseconds: past the frame's end where the frame itself
/// ended after it.
template <class Frame>
double atTheLoopsPace(Frame frame) {
    using namespace std::chrono_literals;
    const auto start = IdleWork::Clock::now();
    frame();
    const auto deadline = std::max(start + 12ms, IdleWork::Clock::now());
    IdleWork::getInstance().useSpareTime(start + 12ms);
    const auto end = IdleWork::Clock::now();
    std::this_thread::sleep_until(start + 16ms);
    return std::max(std::chrono::duration<double, std::milli>(end - deadline).count(), 0.0);
}

/// The screen on show for half a second, as it is before a player's tap: frames at the pace of the window's loop.
/// `BENCH_SPARE=1` prints how far their spare time ran past its deadline, which in the window's loop delays the frame
/// after it.
inline void showForHalfASecond() {
    double longest = 0;
    int over = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const double past = atTheLoopsPace(runFrame);
        longest = std::max(longest, past);
        over += past > 1;
    }
    if (std::getenv("BENCH_SPARE"))
        std::fprintf(stderr, "spare time past its deadline: the longest %.1f ms, %d of 30 frames over 1 ms\n", longest,
                     over);
}
