#pragma once

#include <functional>
#include <memory>

#include "base/Lifetime.h"

/// The part of `Signal` that does not depend on its arguments.
class SlotList {
public:
    struct Slot {
        virtual ~Slot() = default;
        LifeToken owner;
    };

    SlotList();
    /// A copy starts without listeners: they listen to one object, not to its value.
    SlotList(const SlotList&);
    /// An assignment keeps the listeners of each side, so there is nothing that assigning to itself could lose.
    SlotList& operator=(const SlotList&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    ~SlotList();

    /// The number of listeners whose owner still lives.
    size_t size() const;
    bool empty() const { return size() == 0; }
    void disconnect(const Owner& owner);

protected:
    void add(const Owner& owner, Slot* adopted);
    Subscription add(Slot* adopted);
    void forEach(void (*call)(Slot&, void*), void* context) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

/// News from one object to whoever cares. Listeners are called in order of connection. They may connect,
/// disconnect or destroy the signal while it is being emitted; those added meanwhile hear the next emission.
template <class... Args>
class Signal : public SlotList {
public:
    using Listener = std::function<void(Args...)>;

    /// Listens for as long as `owner` lives.
    void connect(const Owner& owner, Listener listener) { add(owner, new TypedSlot(std::move(listener))); }
    /// Listens for as long as the result is kept.
    Subscription subscribe(Listener listener) { return add(new TypedSlot(std::move(listener))); }

    void emit(Args... args) const {
        auto call = [&](Slot& slot) { static_cast<TypedSlot&>(slot).listener(args...); };
        forEach([](Slot& slot, void* context) { (*static_cast<decltype(call)*>(context))(slot); }, &call);
    }

private:
    struct TypedSlot : Slot {
        explicit TypedSlot(Listener function) : listener(std::move(function)) {}
        Listener listener;
    };
};
