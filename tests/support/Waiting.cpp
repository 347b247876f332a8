#include "support/Waiting.h"

#include <filesystem>
#include <fstream>
#include <sstream>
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

namespace {

/// Past these the threads are stuck, or lost a job, and the wait ends: a read of a few rows at the lowest priority
/// beside loops of the ordinary one takes a second or so of wall time.
constexpr auto STALLED = std::chrono::minutes(1);
constexpr auto CEILING = std::chrono::minutes(30);

/// The processor time that the decoding threads have had, in the system's ticks: one held outside the reads (opening
/// a file, greying or converting a large picture) counts no steps, and at the lowest priority beside busy loops such
/// work lasts more than a minute of wall time, though it goes on.
long decodingTicks() {
    long ticks = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (!name.starts_with("decode")) continue;
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // After the name in parentheses, which may hold spaces: the state is the third field, the user and system
        // times the fourteenth and fifteenth.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        for (int index = 3; index < 14; ++index) fields >> field;
        long user = 0, system = 0;
        if (fields >> user >> system) ticks += user + system;
    }
    return ticks;
}

}  // namespace

bool decodedUntil(const std::function<bool()>& done, int fewestFrames, const std::function<void()>& frame,
                  std::chrono::seconds patience) {
    const auto start = std::chrono::steady_clock::now();
    const auto patient = start + patience, ceiling = start + CEILING;
    const auto decoding = [] {
        const BackgroundDecoder* decoder = BackgroundDecoder::existing();
        return decoder != nullptr && !decoder->idle();
    };
    const auto steps = [] {
        const BackgroundDecoder* decoder = BackgroundDecoder::existing();
        return decoder != nullptr ? decoder->getSteps() : size_t{0};
    };
    size_t stepsSeen = steps();
    long ticksSeen = decodingTicks();
    auto ticksRead = start;
    auto moved = start;
    // A picture decoded just now is handed over in the next frame: the threads count as done only once they have
    // been idle across a few frames.
    int idleChecks = 0;
    for (int count = 0; !done(); ++count) {
        const auto now = std::chrono::steady_clock::now();
        if (const size_t stepsNow = steps(); stepsNow != stepsSeen) {
            stepsSeen = stepsNow;
            moved = now;
        } else if (now > ticksRead + std::chrono::seconds(1)) {
            // Read once a second, only while the steps stand.
            ticksRead = now;
            if (const long ticksNow = decodingTicks(); ticksNow != ticksSeen) {
                ticksSeen = ticksNow;
                moved = now;
            }
        }
        idleChecks = decoding() ? 0 : idleChecks + 1;
        const bool stuck = now > moved + STALLED || now > ceiling;
        if (count >= fewestFrames && now > patient && (idleChecks > 2 || stuck)) return done();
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
