/*
 * Keeps listeners in a state that an emission shares, so that it outlasts a signal destroyed by
 * its own listener. Ending a listener only makes its token dead, and `forEach` skips it from then
 * on. The slot itself is freed by `dropEnded`, which waits until no emission, nested ones
 * included, is walking the list.
 */
#include "base/Signal.h"

#include <algorithm>

struct SlotList::State {
    std::vector<std::unique_ptr<Slot>> slots;
    int emitting = 0;

    void dropEnded() {
        if (emitting > 0) return;
        // A listener's captures may touch this list as they go, so they are freed after it is whole again.
        std::vector<std::unique_ptr<Slot>> ended;
        for (auto& slot : slots) {
            if (!slot->owner.alive()) ended.push_back(std::move(slot));
        }
        if (!ended.empty()) std::erase(slots, nullptr);
    }
};

SlotList::SlotList() = default;

SlotList::SlotList(const SlotList&) {}

SlotList::~SlotList() {
    if (!state_) return;
    // An emission still running holds the state, and dead tokens stop it from calling the
    // remaining listeners.
    for (auto& slot : state_->slots) slot->owner = {};
}

size_t SlotList::size() const {
    return state_ ? std::ranges::count_if(state_->slots, [](const auto& slot) { return slot->owner.alive(); }) : 0;
}

void SlotList::disconnect(const Owner& owner) {
    if (!state_) return;
    for (auto& slot : state_->slots) {
        if (slot->owner == owner.life()) slot->owner = {};
    }
    state_->dropEnded();
}

void SlotList::add(const Owner& owner, Slot* adopted) {
    std::unique_ptr<Slot> slot(adopted);
    slot->owner = owner.life();
    if (!state_) state_ = std::make_shared<State>();
    // Sweeping only when the vector is full lets ended slots make room before it grows, without a
    // scan on each connection.
    if (state_->slots.size() == state_->slots.capacity()) state_->dropEnded();
    state_->slots.push_back(std::move(slot));
}

Subscription SlotList::add(Slot* adopted) {
    auto owner = std::make_shared<Owner>();
    add(*owner, adopted);
    // This owner serves one slot alone; the cancel function keeps it alive and ends it.
    return Subscription([owner] { owner->endLife(); });
}

void SlotList::forEach(void (*call)(Slot&, void*), void* context) const {
    if (!state_) return;
    struct Emission {
        std::shared_ptr<State> state;
        ~Emission() {
            --state->emitting;
            state->dropEnded();
        }
    } emission{state_};
    State& state = *emission.state;
    ++state.emitting;
    // The count is taken once, so listeners added meanwhile wait for the next emission. Indexes
    // survive a reallocation by `push_back`, where iterators would not.
    for (size_t i = 0, count = state.slots.size(); i < count; ++i) {
        if (state.slots[i]->owner.alive()) call(*state.slots[i], context);
    }
}
