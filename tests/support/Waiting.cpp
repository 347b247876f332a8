#include "support/Waiting.h"

#include <thread>

#include "base/Inbox.h"
#include "engine/IdleWork.h"
#include "engine/Stage.h"

bool drainUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Inbox::drain();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool stillWaiting(int frame, int mostFrames, std::chrono::steady_clock::time_point start) {
    return frame < mostFrames || std::chrono::steady_clock::now() < start + std::chrono::seconds(30);
}

bool framesUntil(const std::function<bool()>& done, int mostFrames) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; stillWaiting(frame, mostFrames, start) && !done(); ++frame) {
        Stage::getInstance().tick(1.f / 60);
        Stage::getInstance().draw();
        IdleWork::getInstance().useSpareTime(IdleWork::Clock::now() + std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}
