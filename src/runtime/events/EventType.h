#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

/// The vocabulary of the event bus.
enum class EventType : std::uint16_t {
#define PANEL_EVENT(name) name,
#define PLAIN_EVENT(name) name,
#define OWNED_EVENT(name) name,
#include "runtime/events/EventNames.inc"
#undef PANEL_EVENT
#undef PLAIN_EVENT
#undef OWNED_EVENT
};

/// Who decides what an event carries; EventNames.inc explains the three.
enum class EventKind : std::uint8_t { Panel, Plain, Owned };

inline constexpr EventKind EVENT_KINDS[] = {
#define PANEL_EVENT(name) EventKind::Panel,
#define PLAIN_EVENT(name) EventKind::Plain,
#define OWNED_EVENT(name) EventKind::Owned,
#include "runtime/events/EventNames.inc"
#undef PANEL_EVENT
#undef PLAIN_EVENT
#undef OWNED_EVENT
};

inline constexpr std::size_t EVENT_COUNT = std::size(EVENT_KINDS);

constexpr EventKind kindOf(EventType event) {
    return EVENT_KINDS[static_cast<std::size_t>(event)];
}

std::string_view EventName(EventType event);

/// The event that a data row names, or nothing when the text is no event's name.
std::optional<EventType> findEvent(std::string_view name);

std::span<const EventType> allEvents();
