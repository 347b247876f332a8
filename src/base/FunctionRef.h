#pragma once

#include <memory>
#include <type_traits>
#include <utility>

template <class Signature>
class FunctionRef;

/// A callable passed down for the length of a call, without a copy of it: unlike std::function it never allocates,
/// and what it refers to must outlive it (a lambda written in the call does).
template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
public:
    template <class Callable>
    requires(!std::is_same_v<std::remove_cvref_t<Callable>, FunctionRef> &&
             std::is_invocable_r_v<Result, Callable&, Args...>)
        // Passed as a lambda, so not explicit; the constraint above keeps a FunctionRef's own copies off this
        // constructor, which the forwarding-reference check does not read.
        FunctionRef(Callable&& callable)  // NOLINT(google-explicit-constructor,bugprone-forwarding-reference-overload)
        : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call_([](void* callable, Args... args) -> Result {
              return (*static_cast<std::remove_reference_t<Callable>*>(callable))(std::forward<Args>(args)...);
          }) {}

    Result operator()(Args... args) const { return call_(callable_, std::forward<Args>(args)...); }

private:
    void* callable_;
    Result (*call_)(void*, Args...);
};
