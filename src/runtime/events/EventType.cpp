/*
 * Maps event values to names and back through one registry that the public functions share. The
 * listed events enter it when it is constructed, so they come before the features' events, which
 * FEATURE_EVENT adds through `introduce` while the program starts. A value already held under
 * another name ends the program, so lookups can rely on one name for each value.
 */
#include "runtime/events/EventType.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Listed {
    EventType event;
    std::string_view name;
};

// The three macros expand alike because the kind is already part of the value.
constexpr Listed LISTED[] = {
#define PANEL_EVENT(name) {EventType::name, #name},
#define PLAIN_EVENT(name) {EventType::name, #name},
#define OWNED_EVENT(name) {EventType::name, #name},
#include "runtime/events/EventNames.inc"
};

/// Built on first use, so that features' headers may introduce their events while the program starts.
struct Registry {
    std::vector<EventType> all;
    std::unordered_map<EventType, std::string_view> names;
    std::unordered_map<std::string_view, EventType> byName;

    Registry() {
        for (const auto& [event, name] : LISTED) add(event, name);
    }

    bool add(EventType event, std::string_view name) {
        const auto [at, added] = names.try_emplace(event, name);
        if (!added) {
            // Introducing the same name and value again succeeds without a second entry, so
            // `allEvents` lists the event once.
            if (at->second == name) return true;
            std::fprintf(stderr, "The events %.*s and %.*s have the same value: rename one.\n",
                         static_cast<int>(name.size()), name.data(), static_cast<int>(at->second.size()),
                         at->second.data());
            std::abort();
        }
        all.push_back(event);
        byName.emplace(name, event);
        return true;
    }
};

Registry& registry() {
    static Registry registry;
    return registry;
}

}  // namespace

bool events::detail::introduce(EventType event, std::string_view name) {
    return registry().add(event, name);
}

std::string_view EventName(EventType event) {
    const auto& names = registry().names;
    const auto found = names.find(event);
    return found == names.end() ? std::string_view("(unknown event)") : found->second;
}

std::optional<EventType> findEvent(std::string_view name) {
    const auto& byName = registry().byName;
    const auto found = byName.find(name);
    if (found == byName.end()) return std::nullopt;
    return found->second;
}

std::span<const EventType> allEvents() {
    // Take the span anew after an `introduce`, which may reallocate the vector it views.
    return registry().all;
}
