#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <typeinfo>

#include "runtime/Callback.h"
#include "runtime/events/EventArgs.h"

class Owner;

/// The synchronous event bus: listeners run inside the dispatch, in the order in which they were added, and end with
/// their owner. One that fails is reported and the others still run.
///
///     listen<EventType::SKILL_CD_START>(this, &SkillBar::updateSkillCD);
///     dispatchEvent<EventType::SKILL_CD_START>({.sid = 3, .totalTime = 500});
///     openPanel(EventType::OPEN_CLOSE_BAG_VIEW, {.index = 2});
namespace Dispatcher {

namespace detail {

/// Tells named functions apart. A closure has no identity: it equals nothing.
struct FunctionId {
    const std::type_info* type = nullptr;
    std::array<std::uintptr_t, 2> bits{};
};

template <class Fn>
FunctionId idOf([[maybe_unused]] const Fn& fn) {
    FunctionId id;
    if constexpr (std::is_member_function_pointer_v<Fn> || std::is_pointer_v<Fn>) {
        static_assert(sizeof fn <= sizeof id.bits);
        id.type = &typeid(Fn);
        std::memcpy(id.bits.data(), &fn, sizeof fn);
    }
    return id;
}

enum class KnownBy { Function, FunctionAndOwner };

/// Gets the address of a tuple of references to the event's arguments.
using Listener = std::function<void(const void*)>;

void add(EventType event, Owner* owner, FunctionId id, KnownBy knownBy, Listener listener);
void remove(EventType event, FunctionId id);
void raise(EventType event, const void* args);

template <class Object, class Fn, class... Args>
Listener wrap(Object* object, Fn fn, ArgList<Args...>) {
    return [object, fn = std::move(fn)](const void* packed) mutable {
        std::apply([&](const Args&... args) { callBack(object, fn, args...); },
                   *static_cast<const std::tuple<const Args&...>*>(packed));
    };
}

/// An object rather than a function template, so that a call can brace-initialise its arguments.
template <EventType E, class List>
struct Raiser;

template <EventType E, class... Args>
struct Raiser<E, ArgList<Args...>> {
    void operator()(const Args&... args) const {
        const std::tuple<const Args&...> packed(args...);
        raise(E, &packed);
    }
};

}  // namespace detail

template <EventType E>
inline constexpr detail::Raiser<E, typename EventArgs<E>::List> dispatchEvent{};

/// Adds a listener that is known by its function alone: while it is registered for one object, the same function of
/// another object is refused. Use `listen` for anything of which several may live at once.
template <EventType E, class Object, class Fn>
void addEventListener(Fn fn, Object* object) {
    const auto id = detail::idOf(fn);
    detail::add(E, object, id, detail::KnownBy::Function,
                detail::wrap(object, std::move(fn), typename EventArgs<E>::List{}));
}

/// Removes the first registration of the function, whichever object it belongs to.
template <class Fn>
void removeEventListener(EventType event, Fn fn) {
    detail::remove(event, detail::idOf(fn));
}

bool hasListener(EventType event);

}  // namespace Dispatcher

using Dispatcher::dispatchEvent;

/// Adds a listener that ends with `owner`: a member function of the owner or a lambda, which takes the event's
/// arguments or nothing. The same member function of the same owner is registered only once.
template <EventType E, class Object, class Fn>
void listen(Object* owner, Fn fn) {
    using namespace Dispatcher::detail;
    const auto id = idOf(fn);
    add(E, owner, id, KnownBy::FunctionAndOwner, wrap(owner, std::move(fn), typename EventArgs<E>::List{}));
}

/// Calls `fn` on each of the events. It gets no arguments, so their declarations are not needed.
void listenAny(Owner* owner, std::initializer_list<EventType> events, const std::function<void()>& fn);

/// Listens to a panel event that is chosen at run time.
void listenPanel(Owner* owner, EventType event, std::function<void(const OpenCloseRequest&)> fn);

/// Ends, ahead of time, all that `owner` listens with for the event.
void stopListening(const Owner* owner, EventType event);

/// Raises a panel event. Throws for an event of another kind.
void openPanel(EventType event, const OpenCloseRequest& request = {});
void closePanel(EventType event);

/// Raises a panel event with the record of its DECLARE_PANEL_OPTIONS.
template <EventType E>
void openPanel(typename PanelOptions<E>::Type options, OpenCloseRequest request = {}) {
    request.options = std::move(options);
    openPanel(E, request);
}

/// Raises the panel event that a data row names. False when there is no such panel event or nobody listens to it.
bool openPanelByName(std::string_view name, const OpenCloseRequest& request = {});
