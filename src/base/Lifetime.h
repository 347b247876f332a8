#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

/// Something registered elsewhere (a listener, a timer, a request) that is cancelled when this object goes.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

    /// Cancels now; harmless when there is nothing to cancel.
    void reset();
    explicit operator bool() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

/// Tells whether an `Owner` still lives. An empty token belongs to nobody and is never alive.
class LifeToken {
public:
    LifeToken() = default;
    bool alive() const { return flag_ && *flag_; }
    bool operator==(const LifeToken&) const = default;

private:
    friend class Owner;
    std::shared_ptr<bool> flag_;
};

/// Base of everything that listeners, timers and callbacks can belong to: they all end when it does.
/// It also serves as a plain member, for a group of them that ends earlier (see `restartLife`).
class Owner {
public:
    Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner();

    bool isAlive() const { return !ended_; }
    LifeToken life() const;

    /// Holds the subscription until this owner ends. Sources of many short-lived registrations should store
    /// `life()` instead, so that nothing piles up here.
    void keep(Subscription subscription);

    /// Wraps a callback so that it does nothing once this owner has ended.
    template <class F>
    auto guard(F callback) const {
        return [token = life(), callback = std::move(callback)](auto&&... args) mutable {
            if (token.alive()) callback(std::forward<decltype(args)>(args)...);
        };
    }

    /// Ends everything that belongs to this owner, ahead of its destruction; handles to it read null from now on.
    void endLife();
    /// Ends everything registered so far and accepts new registrations.
    void restartLife();

private:
    mutable LifeToken token_;
    std::vector<Subscription> subscriptions_;
    bool ended_ = false;
};

[[noreturn]] void throwExpiredHandle();

/// A weak reference to an `Owner`. Test it before use; `->` on an expired handle throws instead of crashing.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T& target) : target_(&target), token_(target.life()) {}
    Handle(T* target) : target_(target), token_(target ? target->life() : LifeToken()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    T* get() const { return token_.alive() ? target_ : nullptr; }
    explicit operator bool() const { return token_.alive(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!token_.alive()) throwExpiredHandle();
        return *target_;
    }
    void reset() { *this = Handle(); }

private:
    T* target_ = nullptr;
    LifeToken token_;
};
