#include "runtime/events/EventType.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view NAMES[] = {
#define PANEL_EVENT(name) #name,
#define PLAIN_EVENT(name) #name,
#define OWNED_EVENT(name) #name,
#include "runtime/events/EventNames.inc"
};

constexpr auto EVENTS = [] {
    std::array<EventType, EVENT_COUNT> events{};
    for (std::size_t i = 0; i < EVENT_COUNT; ++i) events[i] = static_cast<EventType>(i);
    return events;
}();

}  // namespace

std::string_view EventName(EventType event) {
    return NAMES[static_cast<std::size_t>(event)];
}

std::optional<EventType> findEvent(std::string_view name) {
    const auto found = std::ranges::find(EVENTS, name, EventName);
    if (found == EVENTS.end()) return std::nullopt;
    return *found;
}

std::span<const EventType> allEvents() {
    return EVENTS;
}
