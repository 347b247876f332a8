#pragma once

#include <functional>

/// A run of handlers that belong together, such as those of the messages that one read of the socket brought. What
/// they would do again and again (a red dot worked out anew at each message of the world's entry) waits for the end
/// of the run and is done there once, before the frame goes on, so nothing shows later than it would have. Outside a
/// run it is done at once. Runs nest: the outermost one's end does what waits.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    static bool open();
    /// Does `work` when the open run ends, after what was asked before it, or now when none is open. What the work
    /// asks for in its turn is done at once.
    static void atEnd(std::function<void()> work);
};
