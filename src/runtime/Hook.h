#pragma once

#include <functional>

/// Calls a hook that a higher layer may have filled; an unfilled one gives the result type's default.
template <class Result, class... Params, class... Args>
Result callHook(const std::function<Result(Params...)>& hook, Args&&... args) {
    return hook ? hook(std::forward<Args>(args)...) : Result();
}
