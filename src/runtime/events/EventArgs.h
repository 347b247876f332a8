#pragma once

#include <any>
#include <cstdint>
#include <optional>

#include "runtime/events/EventType.h"

/// What every panel event carries. Build one through openPanel and closePanel (Dispatcher.h).
struct OpenCloseRequest {
    enum class Tag { Open, Close };

    Tag tag = Tag::Open;
    std::optional<int> index{};  ///< the tab to show, counted from 1
    std::optional<std::int64_t> type{};
    std::optional<std::int64_t> id{};
    std::optional<std::int64_t> data{};    ///< a number whose meaning the panel fixes
    std::optional<std::int64_t> npcid{};   ///< the NPC whose dialogue asked
    std::optional<std::int64_t> iconid{};  ///< the main-screen icon that asked
    bool show_guide = false;
    std::any options{};  ///< the record of DECLARE_PANEL_OPTIONS; read it with optionsOf

    bool opens() const { return tag == Tag::Open; }
    bool closes() const { return tag == Tag::Close; }
};

template <class... Args>
struct ArgList {};

/// The arguments of an event. An error about this type being incomplete means that the header in which the event's
/// owner says DECLARE_EVENT is not included.
template <EventType E>
struct EventArgs;

template <EventType E>
requires(kindOf(E) == EventKind::Panel) struct EventArgs<E> {
    using List = ArgList<OpenCloseRequest>;
};

template <EventType E>
requires(kindOf(E) == EventKind::Plain) struct EventArgs<E> {
    using List = ArgList<>;
};

/// States an event's argument types, once, outside any namespace, in a header of the feature that owns it:
///     DECLARE_EVENT(SKILL_CD_START, CoolingStart);
///     DECLARE_EVENT(BAG_TIDY_SUCC);
#define DECLARE_EVENT(name, ...)                                                                        \
    template <>                                                                                         \
    struct EventArgs<events::name> {                                                                    \
        static_assert(kindOf(events::name) == EventKind::Owned, "its declaration fixes its arguments"); \
        using List = ArgList<__VA_ARGS__>;                                                              \
    }

template <EventType E>
struct PanelOptions;

/// Gives a panel event a record of its own. It travels inside the common request, so those who only want the panel
/// open (icons, links, data rows) need not know it, and the panel then finds a default-constructed one.
///     DECLARE_PANEL_OPTIONS(OPEN_NPC_TALK_VIEW, NpcTalkOptions);
#define DECLARE_PANEL_OPTIONS(name, ...)                                              \
    template <>                                                                       \
    struct PanelOptions<events::name> {                                               \
        static_assert(kindOf(events::name) == EventKind::Panel, "not a panel event"); \
        using Type = __VA_ARGS__;                                                     \
    }

template <EventType E>
typename PanelOptions<E>::Type optionsOf(const OpenCloseRequest& request) {
    using Options = typename PanelOptions<E>::Type;
    const auto* options = std::any_cast<Options>(&request.options);
    return options ? *options : Options{};
}
