#pragma once

#include <type_traits>

/// Calls a listener, timer or message handler. It may be a member function of `object` or any other callable, and
/// it may take all the arguments or none of them.
template <class Object, class Fn, class... Args>
void callBack([[maybe_unused]] Object* object, Fn& fn, [[maybe_unused]] const Args&... args) {
    if constexpr (std::is_member_function_pointer_v<std::remove_const_t<Fn>>) {
        if constexpr (std::is_invocable_v<Fn, Object*>) {
            (object->*fn)();
        } else {
            (object->*fn)(args...);
        }
    } else if constexpr (std::is_invocable_v<Fn&>) {
        fn();
    } else {
        fn(args...);
    }
}

/// `self` as the class whose member function `fn` is, or unchanged when `fn` is no member.
template <class Self, class Member, class Class>
Class* receiverOf(Self* self, Member Class::*) {
    return static_cast<Class*>(self);
}

template <class Self, class Fn>
Self* receiverOf(Self* self, const Fn&) {
    return self;
}
