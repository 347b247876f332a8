/*
 * Keeps one channel of listeners per event and calls them in turn, inside the call that raises the
 * event. Registration goes through add, which refuses duplicates, and raising through raise, which
 * passes the arguments as an untyped pointer to a tuple. Removal only empties an entry's life
 * token, since a dispatch may be walking the list at that moment; dropEnded deletes such entries
 * later, when the channel is idle. Panel events chosen at run time have their kind checked first,
 * as the compiler cannot match their arguments.
 */
#include "runtime/events/Dispatcher.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "base/Failure.h"
#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "runtime/Census.h"
#include "runtime/Hook.h"
#include "runtime/Prompts.h"
#include "runtime/state/Developer.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"

namespace Dispatcher::detail {
namespace {

constexpr std::int64_t SLOW_LISTENER_MS = 100;

struct ListenerEntry {
    LifeToken life;  ///< emptied to remove the entry
    const Owner* owner;
    FunctionId id;
    Listener listener;

    // A closure's id has no type, so it matches nothing. An ended entry matches nothing either, so
    // it does not block registering its function again.
    bool calls(const FunctionId& other) const {
        return life.alive() && id.type && other.type && id.bits == other.bits && *id.type == *other.type;
    }
};

/// The listeners of one event. While it is being dispatched, entries keep their place and address.
struct Channel {
    std::vector<std::unique_ptr<ListenerEntry>> entries;
    // A count rather than a flag, as a listener may raise the same event again; entries may be
    // erased only once the outermost dispatch is done.
    int dispatching = 0;

    void dropEnded() {
        if (dispatching > 0) return;
        // What a listener captured may use the bus when it is destroyed, so the list is put in order first.
        std::vector<std::unique_ptr<ListenerEntry>> ended;
        for (auto& entry : entries) {
            if (!entry->life.alive()) ended.push_back(std::move(entry));
        }
        // The moves above left null pointers behind. The ended entries themselves are destroyed on
        // return, after this.
        std::erase(entries, nullptr);
    }
};

struct Bus : Singleton<Bus> {
    /// A map, as a feature's events are known only when the program runs; a channel keeps its address.
    Channel& operator[](EventType event) { return channels[event]; }

    std::unordered_map<EventType, Channel> channels;
};

void printRefusal(EventType event) {
    gprint("事件：{}已经定义过了，本次监听无效", static_cast<std::uint32_t>(event));
    if (gameGlobal().isDebug) gprint("-----重复监听EventType表中的Key字段：{}-----", EventName(event));
}

void call(EventType event, const ListenerEntry& entry, const void* args) {
    guarded(EventName(event), [&] { entry.listener(args); });
}

void callTimed(EventType event, const ListenerEntry& entry, const void* args) {
    const auto start = getTimer();
    call(event, entry, args);
    const auto took = getTimer() - start;
    if (took > SLOW_LISTENER_MS) {
        moxprint("{}\t--\t{}\t############\t{}", static_cast<std::uint32_t>(event), EventName(event), took);
    }
}

bool asksForMissingPanel(EventType event, const void* args) {
    // The kind must be tested first: the cast below relies on the arguments being a single
    // OpenCloseRequest, which holds for panel events.
    if (kindOf(event) != EventKind::Panel || hasListener(event)) return false;
    return std::get<0>(*static_cast<const std::tuple<const OpenCloseRequest&>*>(args)).opens();
}

void requirePanelEvent(EventType event) {
    if (kindOf(event) != EventKind::Panel) {
        throw std::invalid_argument(std::string(EventName(event)) + " is not a panel event");
    }
}

}  // namespace

void add(EventType event, Owner* owner, FunctionId id, KnownBy knownBy, Listener listener) {
    Channel& channel = Bus::getInstance()[event];
    channel.dropEnded();
    const bool duplicate = std::ranges::any_of(channel.entries, [&](const auto& entry) {
        return (knownBy == KnownBy::Function || entry->owner == owner) && entry->calls(id);
    });
    if (duplicate) return printRefusal(event);
    channel.entries.push_back(std::make_unique<ListenerEntry>(owner->life(), owner, id, std::move(listener)));
}

void remove(EventType event, FunctionId id) {
    if (!Bus::existing()) return;
    auto& entries = Bus::getInstance()[event].entries;
    const auto found = std::ranges::find_if(entries, [&](const auto& entry) { return entry->calls(id); });
    // A listener may remove itself while it runs; erasing the entry here would destroy the
    // function being executed.
    if (found != entries.end()) (*found)->life = {};
}

void raise(EventType event, const void* args) {
    if (asksForMissingPanel(event, args)) callHook(Prompts::getInstance().panelMissing);
    Channel& channel = Bus::getInstance()[event];
    const auto invoke = selfDev().justformox ? callTimed : call;
    bool sawEnded = false;
    ++channel.dispatching;
    // Listeners added meanwhile wait for the next dispatch: a view that rebuilds itself would otherwise never finish.
    for (std::size_t i = 0, count = channel.entries.size(); i < count; ++i) {
        // Looked up afresh each turn, as a listener that adds another may make the vector
        // reallocate; the entry itself stays put behind its unique_ptr.
        const ListenerEntry& entry = *channel.entries[i];
        if (entry.life.alive()) {
            invoke(event, entry, args);
        } else {
            sawEnded = true;
        }
    }
    --channel.dispatching;
    // An entry that ends after its turn is not seen here and stays until a later dispatch or add
    // clears it. Inside a nested dispatch dropEnded does nothing.
    if (sawEnded) channel.dropEnded();
}

}  // namespace Dispatcher::detail

bool Dispatcher::hasListener(EventType event) {
    using namespace Dispatcher::detail;
    return std::ranges::any_of(Bus::getInstance()[event].entries,
                               [](const auto& entry) { return entry->life.alive(); });
}

std::size_t Census::listeners() {
    using namespace Dispatcher::detail;
    std::size_t count = 0;
    for (const auto& [event, channel] : Bus::getInstance().channels) {
        count += std::ranges::count_if(channel.entries, [](const auto& entry) { return entry->life.alive(); });
    }
    return count;
}

void listenAny(Owner* owner, std::initializer_list<EventType> events, const std::function<void()>& fn) {
    using namespace Dispatcher::detail;
    // The empty id makes each registration a new one: listening twice with the same function calls
    // it twice.
    for (const EventType event : events) add(event, owner, {}, KnownBy::FunctionAndOwner, [fn](const void*) { fn(); });
}

void listenPanel(Owner* owner, EventType event, std::function<void(const OpenCloseRequest&)> fn) {
    using namespace Dispatcher::detail;
    requirePanelEvent(event);
    add(event, owner, {}, KnownBy::FunctionAndOwner, wrap(owner, std::move(fn), ArgList<OpenCloseRequest>{}));
}

void stopListening(const Owner* owner, EventType event) {
    using namespace Dispatcher::detail;
    if (!Bus::existing()) return;
    for (const auto& entry : Bus::getInstance()[event].entries) {
        // This reaches closures too, which removeEventListener cannot find. During a dispatch,
        // those not yet called are then skipped.
        if (entry->owner == owner) entry->life = {};
    }
}

void openPanel(EventType event, const OpenCloseRequest& request) {
    Dispatcher::detail::requirePanelEvent(event);
    // The tuple holds only a reference, which suffices because raise returns after the last
    // listener has run. Its type must match the cast in wrap.
    const std::tuple<const OpenCloseRequest&> packed(request);
    Dispatcher::detail::raise(event, &packed);
}

void closePanel(EventType event) {
    openPanel(event, {.tag = OpenCloseRequest::Tag::Close});
}

bool openPanelByName(std::string_view name, const OpenCloseRequest& request) {
    const auto event = findEvent(name);
    // An unknown name or an event of another kind gives false here, where openPanel would throw.
    const bool exists = event && kindOf(*event) == EventKind::Panel && Dispatcher::hasListener(*event);
    if (exists) {
        openPanel(*event, request);
    } else if (request.opens()) {
        // A request to close a panel that nobody listens for stays silent.
        callHook(Prompts::getInstance().panelMissing);
    }
    return exists;
}
