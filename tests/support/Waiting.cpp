#include "support/Waiting.h"

#include <thread>

#include "base/Inbox.h"
#include "engine/IdleWork.h"
#include "engine/Stage.h"
#include "engine/files/BackgroundDecoder.h"

bool drainUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Inbox::drain();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool decodedUntil(const std::function<bool()>& done, int fewestFrames, const std::function<void()>& frame) {
    const auto start = std::chrono::steady_clock::now();
    // Other threads than the decoder's (a map's slices are read on one of their own) leave no sign of their work: on
    // a machine busy several times over they too take seconds, so no wait gives up within 30 s.
    const auto patience = start + std::chrono::seconds(30), deadline = start + std::chrono::minutes(2);
    const auto decoding = [] {
        const BackgroundDecoder* decoder = BackgroundDecoder::existing();
        return decoder != nullptr && !decoder->idle();
    };
    for (int count = 0; !done(); ++count) {
        const auto now = std::chrono::steady_clock::now();
        if (count >= fewestFrames && now > patience && (!decoding() || now > deadline)) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame();
    }
    return true;
}

bool framesUntil(const std::function<bool()>& done, int mostFrames) {
    return decodedUntil(done, mostFrames, [] {
        Stage::getInstance().tick(1.f / 60);
        Stage::getInstance().draw();
        IdleWork::getInstance().useSpareTime(IdleWork::Clock::now() + std::chrono::milliseconds(5));
    });
}
