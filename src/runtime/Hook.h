#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Singleton.h"

/// Calls a hook that a higher layer may have filled; an unfilled one gives the result type's default.
template <class Result, class... Params, class... Args>
Result callHook(const std::function<Result(Params...)>& hook, Args&&... args) {
    return hook ? hook(std::forward<Args>(args)...) : Result();
}

/// A group of hooks, such as `InstanceHooks`: what a lower layer or a hub asks of the features, which fill them in
/// their `init`. Every hub is known, so that a debug build can log at start-up the hooks that no feature fills yet.
class HookHub {
public:
    HookHub(const HookHub&) = delete;
    HookHub& operator=(const HookHub&) = delete;

    /// "InstanceHooks.m_race_quit_tos" for each hook that is still empty.
    std::vector<std::string> unfilled() const;
    /// Of every hub that the client declares, which this makes if need be.
    static std::vector<std::string> allUnfilled();
    /// Logs `allUnfilled`, once the features have started.
    static void logUnfilled();

protected:
    explicit HookHub(std::string_view name) : name_(name) {}
    ~HookHub() = default;
    static bool list(HookHub& (*hub)());

private:
    template <class>
    friend class Hook;
    void add(std::string_view hook, std::function<bool()> filled) { hooks_.emplace_back(hook, std::move(filled)); }

    std::string_view name_;
    std::vector<std::pair<std::string_view, std::function<bool()>>> hooks_;
};

namespace hookDetail {
/// "InstanceHooks" for `InstanceHooks`.
template <class T>
constexpr std::string_view typeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    name.remove_prefix(name.find("T = ") + 4);
    return name.substr(0, name.find_first_of("];"));
}
}  // namespace hookDetail

/// The base of a hub, which holds its hooks as `HOOK`s:
///
///     struct MapHooks : HooksOf<MapHooks> {
///         /// Answered by HEFU_BOSS_INFO_CHNAGE.
///         HOOK(m_hefu_boss_map_info_tos, void(int64_t mapId));
///     };
///     mapHooks().m_hefu_boss_map_info_tos = m_hefu_boss_map_info_tos;    // in the feature's init
///     callHook(mapHooks().m_hefu_boss_map_info_tos, mapId);                // or call it: unfilled, it does nothing
template <class Hub>
class HooksOf : public Singleton<Hub>, public HookHub {
protected:
    HooksOf() : HookHub(hookDetail::typeName<Hub>()) { static_cast<void>(listed_); }

private:
    static inline const bool listed_ = HookHub::list([]() -> HookHub& { return Hub::getInstance(); });
};

/// One function of a hub that a feature fills; declare it with `HOOK`.
template <class Signature>
class Hook;

template <class Result, class... Params>
class Hook<Result(Params...)> {
public:
    using Function = std::function<Result(Params...)>;

    Hook(HookHub& hub, std::string_view name) {
        hub.add(name, [this] { return static_cast<bool>(function_); });
    }
    Hook(const Hook&) = delete;

    Hook& operator=(Function function) {
        function_ = std::move(function);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(function_); }
    /// An unfilled one gives the result type's default.
    template <class... Args>
    Result operator()(Args&&... args) const {
        return function_ ? function_(std::forward<Args>(args)...) : Result();
    }
    const Function& function() const { return function_; }

private:
    Function function_;
};

/// Declares a hook in a hub: `HOOK(isEscorting, bool());`.
#define HOOK(name, ...)      \
    Hook<__VA_ARGS__> name { \
        *this, #name         \
    }

template <class Result, class... Params, class... Args>
Result callHook(const Hook<Result(Params...)>& hook, Args&&... args) {
    return hook(std::forward<Args>(args)...);
}
