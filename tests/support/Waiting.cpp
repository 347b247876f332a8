#include "support/Waiting.h"

#include <thread>

#include "base/Inbox.h"

bool drainUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Inbox::drain();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}
