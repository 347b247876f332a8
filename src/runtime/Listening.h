#pragma once

#include "runtime/events/Dispatcher.h"
#include "runtime/time/TimerManager.h"

/// Gives a class that is an Owner (a controller, a model, a view) listeners and timers that end with the object:
///     class RankView : public Listening<Node> { ... listen<EventType::X>(&RankView::refresh); ... };
/// Each takes a member function or a lambda.
template <class Base>
class Listening : public Base {
public:
    using Base::Base;

    template <EventType E, class Fn>
    void listen(Fn fn) {
        auto* receiver = receiverOf(this, fn);
        ::listen<E>(receiver, std::move(fn));
    }

    /// For a function that needs none of the events' arguments.
    template <class Fn>
    void listenAny(std::initializer_list<EventType> events, Fn fn) {
        ::listenAny(this, events, [receiver = receiverOf(this, fn), fn]() mutable { callBack(receiver, fn); });
    }

    template <class Fn>
    Timer after(double seconds, Fn fn) {
        auto* receiver = receiverOf(this, fn);
        return ::after(receiver, seconds, std::move(fn));
    }

    template <class Fn>
    Timer every(double interval, Fn fn) {
        auto* receiver = receiverOf(this, fn);
        return ::every(receiver, interval, std::move(fn));
    }
};
