/*
 * Runs timeouts and repeating timers from the stage's frame signal, which init connects to update.
 * Each update counts the frame, passes the timeouts, then the repeating timers, and last removes
 * the entries that have ended. Stopping only empties an entry's life token, so handlers may stop
 * or add timers while a map is being walked. Both maps draw their keys from one rising counter, so
 * a larger key means a later entry.
 */
#include "runtime/time/TimerManager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/Clock.h"
#include "base/Containers.h"
#include "base/Failure.h"
#include "base/Singleton.h"
#include "engine/Stage.h"
#include "runtime/Census.h"
#include "runtime/state/Developer.h"
#include "runtime/time/FrameWatch.h"

namespace {

/// Frame times are single precision: without this, fifty frames of 0.02 s would not make a second.
constexpr double ROUNDING = 1e-6;

// An entry is due when dt, the time gathered so far, reaches wait. With a wait of 0 that is in
// every frame.
struct Entry {
    LifeToken life;  ///< emptied to stop the entry, which stays in place until the frame's passes are over
    TimerManager::Handler handler;
    double wait = 0;
    double dt = 0;
    std::string name{};
    long bornInFrame = 0;
};

using Entries = std::map<std::int64_t, Entry>;

struct Timers : Singleton<Timers>, Owner {
    // The entry shares its owner's life token, so it ends with the owner without being stopped by
    // hand. With no owner it takes the life of Timers itself.
    Timer add(Entries& entries, Owner* owner, Entry entry) {
        entry.life = (owner ? owner : this)->life();
        entry.bornInFrame = frame();
        entries.emplace(++lastKey, std::move(entry));
        return Timer(lastKey);
    }

    // May return an entry that has been stopped but not yet removed, so callers check its life
    // themselves.
    Entry* find(std::int64_t key) {
        Entry* timeout = findIn(timeouts, key);
        return timeout ? timeout : findIn(repeating, key);
    }

    // Stopped entries are passed over, which frees a name at once, even before its old entry is
    // removed.
    Entries::value_type* named(std::string_view name) {
        return findIf(repeating,
                      [&](const auto& each) { return each.second.life.alive() && each.second.name == name; });
    }

    static long frame() { return Stage::existing() ? Stage::existing()->getFrameCount() : 0; }

    /// Adds the frame to every entry and hands those that are due to `fire`. What is added meanwhile waits, and so
    /// does what was added earlier in this frame (by the socket's news, say): a time counts from the next frame.
    template <class Fire>
    void pass(Entries& entries, double dt, Fire fire) {
        const std::int64_t newest = lastKey;
        const long now = frame();
        for (auto& [key, entry] : entries) {
            // Adding to a std::map leaves the iterators valid, and new keys sort last, so the walk
            // can end at the first one above newest.
            if (key > newest) break;
            if (entry.bornInFrame == now) continue;
            entry.dt += dt;
            // Life is tested here because an earlier handler in this same pass may have stopped
            // the entry.
            if (entry.life.alive() && entry.wait <= entry.dt + ROUNDING) fire(entry);
        }
    }

    Entries timeouts;
    Entries repeating;
    std::int64_t lastKey = 0;
    std::int64_t lastGeneratedName = 0;
};

void dropEnded(Entries& entries) {
    // What a handler captured may stop or add timers when it is destroyed, so that happens after the walk.
    std::vector<Entries::node_type> ended;
    for (auto each = entries.begin(); each != entries.end();) {
        // The iterator steps on before extract, which invalidates the one it is given. The
        // extracted nodes are destroyed when ended goes out of scope.
        const auto current = each++;
        if (!current->second.life.alive()) ended.push_back(entries.extract(current));
    }
}

auto countRunning(const Entries& entries) {
    return std::ranges::count_if(entries, [](const auto& each) { return each.second.life.alive(); });
}

// Uses existing() so that asking about or stopping a timer does not create the singleton.
Entry* existingEntry(std::int64_t key) {
    return Timers::existing() ? Timers::existing()->find(key) : nullptr;
}

}  // namespace

// The handler itself stays in the map until dropEnded, so a timer may stop itself from within its
// own handler.
void Timer::stop() const {
    if (Entry* entry = existingEntry(key_)) entry->life = {};
}

bool Timer::running() const {
    const Entry* entry = existingEntry(key_);
    return entry && entry->life.alive();
}

std::size_t Census::repeatingTimers() {
    return countRunning(Timers::getInstance().repeating);
}

std::int64_t Census::timersAdded() {
    return Timers::existing() ? Timers::existing()->lastKey : 0;
}

// Takes an earlier result of timersAdded: with 40 it looks at the keys from 41 on, leaving out
// stopped timeouts and repeating timers.
bool Census::timeOutsWaitSince(std::int64_t added) {
    if (!Timers::existing()) return false;
    const Entries& timeouts = Timers::existing()->timeouts;
    return std::any_of(timeouts.upper_bound(added), timeouts.end(),
                       [](const auto& each) { return each.second.life.alive(); });
}

std::int64_t getTimer() {
    return Clock::ticksMs();
}

namespace TimerManager {

void init() {
    Stage::getInstance().frameStarted.connect(Timers::getInstance(), update);
    FrameWatch::getInstance().follow(Stage::getInstance());
}

void update(double dt) {
    FrameWatch::getInstance().countFrame(dt);

    Timers& timers = Timers::getInstance();
    timers.pass(timers.timeouts, dt, [](Entry& timeout) {
        // Ended before its handler runs, so the handler already sees it as not running.
        timeout.life = {};
        guarded("a timeout", [&] { timeout.handler(timeout.dt); });
    });
    // A repeating timer that a timeout has just added is not above newest in this second pass; its
    // bornInFrame is what holds it back until the next frame.
    timers.pass(timers.repeating, dt, [](Entry& timer) {
        guarded(timer.name, [&] { timer.handler(timer.dt); });
        // The excess is dropped, not carried over: an interval of 0.5 with frames of 0.3 fires
        // every 0.6 seconds, and the handler hears 0.6.
        timer.dt = 0;
    });
    // Removal waits for both passes, as fire works on references into the maps.
    dropEnded(timers.timeouts);
    dropEnded(timers.repeating);
}

Timer addTimeOut(Owner* owner, Handler handler, double seconds) {
    Timers& timers = Timers::getInstance();
    return timers.add(timers.timeouts, owner, {.handler = std::move(handler), .wait = seconds});
}

void clearTimeOut(Timer timeout) {
    timeout.stop();
}

// While a timer of this name is alive, the new handler, owner and interval are discarded and the
// existing timer is returned. The offset counts as time already gathered: an interval of 5 with an
// offset of 4 first fires after 1 second, then every 5.
Timer addTimer(Owner* owner, std::string name, Handler handler, double interval, double startOffset) {
    Timers& timers = Timers::getInstance();
    if (const auto* existing = timers.named(name)) {
        moxprint("{}重复添加定时器", name);
        return Timer(existing->first);
    }
    return timers.add(timers.repeating, owner,
                      {.handler = std::move(handler), .wait = interval, .dt = startOffset, .name = std::move(name)});
}

void clearTimer(std::string_view name) {
    if (!Timers::existing()) return;
    if (auto* timer = Timers::existing()->named(name)) timer->second.life = {};
}

Timer scheduleGlobal(Owner* owner, Handler handler, double interval) {
    // The rising number gives each call a name of its own, as addTimer would otherwise return the
    // earlier timer.
    const auto number = ++Timers::getInstance().lastGeneratedName;
    return addTimer(owner, fmt::format("sUG{}", number), std::move(handler), interval);
}

void unscheduleGlobal(Timer timer) {
    timer.stop();
}

void printTimerInformation() {
    std::string names;
    for (const auto& [key, timer] : Timers::getInstance().repeating) {
        if (timer.life.alive()) names += timer.name + ",";
    }
    moxprint("{}", names);
}

std::string getTimerInformation() {
    const Timers& timers = Timers::getInstance();
    return fmt::format(" timer:{} timerout:{}", countRunning(timers.repeating), countRunning(timers.timeouts));
}

}  // namespace TimerManager
