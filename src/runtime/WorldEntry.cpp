/*
 * Remembers requests together with their owners' life tokens and sends them on each GAME_ENTER.
 * The first use of the Requests singleton creates it, and its constructor starts the listening.
 * Entries stay after sending, so the next entry into the world sends them again, until their owner
 * ends.
 */
#include "runtime/WorldEntry.h"

#include <utility>

#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "runtime/Listening.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/time/TimerManager.h"

namespace {

struct Entry {
    LifeToken life;
    WorldEntryRequest request;
};

struct Requests : Singleton<Requests>, Listening<Owner> {
    Requests() {
        listen<EventType::GAME_ENTER>([this] { sendAll(); });
    }

    void sendAll() {
        std::erase_if(entries, [](const Entry& entry) { return !entry.life.alive(); });
        for (const Entry& entry : entries) {
            const WorldEntryRequest& request = entry.request;
            if (request.delay > 0) {
                ::after(this, request.delay, [life = entry.life, send = request.send] {
                    // The timer belongs to Requests, not to the request's owner, so the owner may
                    // end during the delay and must be checked again.
                    if (life.alive()) send();
                });
            } else {
                request.send();
            }
        }
    }

    std::vector<Entry> entries;
};

}  // namespace

namespace WorldEntry {

void ask(Owner& owner, WorldEntryRequest request) {
    Requests::getInstance().entries.push_back({owner.life(), std::move(request)});
}

std::vector<std::string_view> names() {
    std::vector<std::string_view> found;
    for (const Entry& entry : Requests::getInstance().entries) {
        if (entry.life.alive()) found.push_back(entry.request.name);
    }
    return found;
}

}  // namespace WorldEntry
