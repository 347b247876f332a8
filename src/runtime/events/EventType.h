#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

/// Who decides what an event carries; EventNames.inc explains the three.
enum class EventKind : std::uint8_t { Panel, Plain, Owned };

/// An event's value: a checksum of its name, with its kind in the lowest two bits. Since the value follows from the
/// name alone, a feature declares its own events in its own folder (FEATURE_EVENT below) and adding one rebuilds only
/// what includes that header. The registry refuses two names with one value when the program starts. Every file that
/// includes this header has the compiler work out the values of all the listed events, so the checksum walks the
/// literal itself: through a `std::string_view` that took twice as long.
template <std::size_t Size>
consteval std::uint32_t eventValue(const char (&name)[Size], EventKind kind) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t at = 0; at + 1 < Size; ++at) {
        hash ^= static_cast<unsigned char>(name[at]);
        hash *= 16777619u;
    }
    return (hash & ~3u) | static_cast<std::uint32_t>(kind);
}

/// The vocabulary of the event bus. The events that many layers share, and those that data rows name, are listed in
/// EventNames.inc; a feature's own are declared in its folder.
enum class EventType : std::uint32_t {
#define PANEL_EVENT(name) name = eventValue(#name, EventKind::Panel),
#define PLAIN_EVENT(name) name = eventValue(#name, EventKind::Plain),
#define OWNED_EVENT(name) name = eventValue(#name, EventKind::Owned),
#include "runtime/events/EventNames.inc"
#undef PANEL_EVENT
#undef PLAIN_EVENT
#undef OWNED_EVENT
};

/// Every event by its bare name: `events::OPEN_CLOSE_BAG_VIEW` is `EventType::OPEN_CLOSE_BAG_VIEW`, and a feature's
/// own events join the namespace.
namespace events {
using enum EventType;
}

constexpr EventKind kindOf(EventType event) {
    return static_cast<EventKind>(static_cast<std::uint32_t>(event) & 3u);
}

std::string_view EventName(EventType event);

/// The event that a data row names, or nothing when the text is no event's name.
std::optional<EventType> findEvent(std::string_view name);

/// The listed events and those of the features in this program, in the order in which they became known.
std::span<const EventType> allEvents();

namespace events::detail {
/// Makes a feature's event known by its name. Ends the program when another name has the same value.
bool introduce(EventType event, std::string_view name);
}  // namespace events::detail

/// Declares an event of a feature, at namespace scope in a header of its folder; `kind` is PANEL, PLAIN or OWNED:
///     FEATURE_EVENT(PANEL, OPEN_CLOSE_BOSS_HALL_VIEW);
///     FEATURE_EVENT(OWNED, BOSS_HALL_CHANGED);  DECLARE_EVENT(BOSS_HALL_CHANGED, int64_t);
/// It is used as `events::OPEN_CLOSE_BOSS_HALL_VIEW`.
#define FEATURE_EVENT(kind, name)                                                      \
    namespace events {                                                                 \
    inline constexpr EventType name{eventValue(#name, ::events::detail::Kind_##kind)}; \
    inline const bool known_##name = ::events::detail::introduce(name, #name);         \
    }                                                                                  \
    static_assert(true)

namespace events::detail {
inline constexpr EventKind Kind_PANEL = EventKind::Panel;
inline constexpr EventKind Kind_PLAIN = EventKind::Plain;
inline constexpr EventKind Kind_OWNED = EventKind::Owned;
}  // namespace events::detail
